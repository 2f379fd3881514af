// A financial statement's item row made in place is the line of its texts:
// the record number's plain number text, the name and the two values
// through the money mask, each an allocated text.
#include "networth/statement_figures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "tests/support/printer_pair.h"

namespace kav {
namespace {

TEST(StatementFigures, AnItemRowMadeInPlaceIsTheLineOfItsTexts) {
  std::mt19937 rng(20270102);
  std::uniform_int_distribution<int> digits(0, 6), nameLength(0, 40), scale(-3, 12);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::array<char, 256> room;
  int overflowing = 0;
  for (int i = 0; i < 20000; ++i) {
    const long n = std::uniform_int_distribution<long>(1, static_cast<long>(std::pow(10.0, digits(rng))))(rng);
    const std::string name = testing::mostlyPrintable(rng, static_cast<std::size_t>(nameLength(rng)), 40);
    const AssetValues values{mantissa(rng) * std::pow(10.0, scale(rng)), mantissa(rng) * std::pow(10.0, scale(rng))};
    const Line reference = statementAmountsLine({{1, plainNumberText(double(n))}, {6, name}}, values);
    const RowItems row = statementItemLine(n, name, values);
    for (const int width : testing::kPrinterWidths)
      ASSERT_EQ(placedLineText(row, width, room), placedLineText(reference, width)) << n << " " << width;
    overflowing += reference.back().text.starts_with('%');
  }
  // Many values lie past the mask.
  EXPECT_GT(overflowing, 2000);
}

}  // namespace
}  // namespace kav
