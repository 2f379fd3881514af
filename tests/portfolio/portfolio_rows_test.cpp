// A portfolio report row made in place is the row its texts make one by
// one: the record number's plain number text, the masks read from strings
// and each item an allocated text, placed by the rule of a Line.
#include "portfolio/portfolio_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "records/format_using.h"
#include "tests/support/printer_pair.h"

namespace kav {
namespace {

// The row as each of its texts made separately.
Line referenceRow(ReportForm form, const PortfolioRow& row) {
  const auto fu = [](std::string_view mask, double value) { return formatUsing(mask, value); };
  const auto type = typeOfFileName(row.fileName);
  const Placed increase = !type || !isUnitType(*type) || row.netInvested == 0
                              ? Placed{87, "N/A"}
                              : Placed{83, fu("###.##", row.marketValue / row.netInvested * 100 - 100) + "%"};
  if (form == ReportForm::Screen)
    return {{1, plainNumberText(double(row.number))}, {5, std::string(row.issueName)},
            {36, std::string(row.fileName)}, {40, fu("###,###.##", row.holdings)}, {51, std::string(row.unitLabel)},
            {53, fu("##,###,###.##", row.netInvested)}, {67, fu("##,###,###.##", row.marketValue)}};
  return {{1, plainNumberText(double(row.number))}, {5, std::string(row.issueName)},
          {36, std::string(row.fileName)}, {41, fu("###,###.##", row.holdings)}, {52, std::string(row.unitLabel)},
          {57, fu("###,###.##", row.netInvested)}, {71, fu("###,###.##", row.marketValue)}, increase};
}

// Rows with figures of every width: within their masks, far past them (the
// "%" form), negative, zero; record numbers of one to six digits; names
// full, short, blank-ended or empty; file names of every type letter.
class RandomRows {
 public:
  explicit RandomRows(unsigned seed) : rng_(seed) {}
  std::mt19937& rng() { return rng_; }

  PortfolioRow next() {
    const long bound = static_cast<long>(std::pow(10.0, digits_(rng_)));
    name_ = testing::mostlyPrintable(rng_, static_cast<std::size_t>(nameLength_(rng_)), 40);
    if (oneIn8_(rng_) == 0) name_ += "   ";
    fileName_ = std::string(1, kLetters[letter_(rng_)]) + testing::mostlyPrintable(rng_, 3, 40);
    PortfolioRow row;
    row.number = std::uniform_int_distribution<long>(1, bound)(rng_);
    row.issueName = name_;
    row.fileName = fileName_;
    row.holdings = figure();
    row.unitLabel = oneIn8_(rng_) < 4 ? "SH" : "$$";
    row.netInvested = oneIn8_(rng_) == 0 ? 0 : figure();
    row.marketValue = figure();
    return row;
  }

 private:
  double figure() {
    if (oneIn8_(rng_) == 0) return 0;
    return mantissa_(rng_) * std::pow(10.0, scale_(rng_));
  }

  static constexpr std::string_view kLetters = "SBDPX ";
  std::mt19937 rng_;
  std::uniform_int_distribution<int> digits_{0, 6}, nameLength_{0, 30}, oneIn8_{0, 7}, scale_{-3, 12};
  std::uniform_int_distribution<std::size_t> letter_{0, kLetters.size() - 1};
  std::uniform_real_distribution<double> mantissa_{-1.0, 1.0};
  std::string name_, fileName_;
};

TEST(PortfolioRows, ARowMadeInPlaceIsTheRowOfItsTexts) {
  RandomRows rows(20261231);
  std::array<char, 256> room;
  int overflowing = 0;
  for (int i = 0; i < 20000; ++i) {
    const PortfolioRow row = rows.next();
    for (const ReportForm form : {ReportForm::Screen, ReportForm::Printer}) {
      const Line reference = referenceRow(form, row);
      const RowItems items = portfolioRowLine(form, row);
      for (const int width : testing::kPrinterWidths) {
        ASSERT_EQ(placedLineText(items, width, room), placedLineText(reference, width))
            << "record " << row.number << (form == ReportForm::Screen ? ", screen" : ", printer") << ", width "
            << width;
      }
      for (const Placed& item : reference) overflowing += item.text.starts_with('%');
    }
  }
  // Many rows hold figures past their masks.
  EXPECT_GT(overflowing, 20000);
}

}  // namespace
}  // namespace kav
