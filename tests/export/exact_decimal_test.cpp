// Exact decimals: stored values read back as the decimals typed, sums and
// products to the last digit, and numbers beyond the range refused.
#include "export/exact_decimal.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(ExactDecimal, StoredValuesAreTheDecimalsTyped) {
  const struct {
    double value;
    Precision precision;
    int minPlaces;
    const char* text;
  } kCases[] = {
      {0, Precision::Double, 0, "0"},
      {0, Precision::Double, 2, "0.00"},
      {100, Precision::Double, 0, "100"},
      {-50, Precision::Double, 2, "-50.00"},
      {10.125, Precision::Double, 2, "10.125"},
      {0.1, Precision::Double, 0, "0.1"},         // not 0.1000000000000000055...
      {0.005, Precision::Double, 2, "0.005"},     // below 0.01: no exponent form
      {-0.25, Precision::Double, 0, "-0.25"},
      {1.5e7, Precision::Double, 0, "15000000"},  // above 1e7: no exponent form
      {12345678901.0, Precision::Double, 0, "12345678901"},
      {5.1, Precision::Single, 0, "5.1"},         // a commission, read in single precision
      {0.001, Precision::Single, 0, "0.001"},     // the closing marker
      {1234567.89, Precision::Single, 0, "1234568"},
  };
  for (const auto& c : kCases) {
    const double v = c.precision == Precision::Single ? static_cast<float>(c.value) : c.value;
    EXPECT_EQ(ExactDecimal::of(v, c.precision).text(c.minPlaces), c.text) << c.value;
  }
}

TEST(ExactDecimal, ArithmeticIsExact) {
  const ExactDecimal qty = ExactDecimal::of(33.333), price = ExactDecimal::of(10.125);
  EXPECT_EQ((qty * price).text(), "337.496625");
  EXPECT_EQ((ExactDecimal::of(0.1) + ExactDecimal::of(0.2)).text(), "0.3");
  EXPECT_EQ((ExactDecimal::of(1017.5) - ExactDecimal::of(1017.5)).text(2), "0.00");
  EXPECT_TRUE((ExactDecimal::of(1.10) - ExactDecimal::of(1.1)).isZero());
  EXPECT_EQ((-ExactDecimal::of(2.50)).text(2), "-2.50");
  EXPECT_EQ(ExactDecimal::of(-3).abs(), ExactDecimal(3));
  EXPECT_EQ(ExactDecimal::of(2.5) * ExactDecimal(2), ExactDecimal(5));
}

TEST(ExactDecimal, RoundedKeepsTheGivenPlaces) {
  EXPECT_EQ(ExactDecimal::rounded(25.0 / 3.0, 6).text(), "8.333333");
  EXPECT_EQ(ExactDecimal::rounded(2.0 / 3.0, 6).text(), "0.666667");
  EXPECT_EQ(ExactDecimal::rounded(-2.0 / 3.0, 6).text(), "-0.666667");
  EXPECT_EQ(ExactDecimal::rounded(2.0, 6).text(), "2");
}

TEST(ExactDecimal, NumbersBeyondTheRangeAreRefused) {
  EXPECT_THROW(ExactDecimal::of(1e30), DecimalOutOfRange);
  EXPECT_THROW(ExactDecimal::rounded(1e300, 6), DecimalOutOfRange);
  const ExactDecimal big = ExactDecimal::of(1e17);
  EXPECT_THROW(big * big * big, DecimalOutOfRange);
  // Far below a cent of a cent: nothing is left at eighteen places.
  EXPECT_TRUE(ExactDecimal::of(1e-25).isZero());
}

}  // namespace
}  // namespace kav
