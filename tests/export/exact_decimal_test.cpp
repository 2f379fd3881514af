// Exact decimals: stored values read back as the decimals typed, sums and
// products to the last digit, and numbers beyond the range refused.
#include "export/exact_decimal.h"

#include <gtest/gtest.h>

#include <random>

#include "records/mbf.h"
#include "records/number_text.h"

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

// A stored field read as a plain decimal must be what parseNumber and the
// shortest form make of it, or nothing; never a third reading.
TEST(ExactDecimal, PlainFieldTextsReadAsParseNumberReadsThem) {
  const char* kTexts[] = {"100        ", "  -20", "12.5", ".5", "5.", "-.25", "+7", "0", "-0", "", "   ",
                          "12abc", "1.2.3", "0.0000000001", "99999999999", "1234567.891", "1e5", "2D2",
                          "3.5E-2", "-", ".", "0.1", "7.", "33.333", "1000000000", "12 34", "0012.50",
                          "123456", "1234567", "0.000123", "9999999"};
  for (const char* text : kTexts) {
    for (const Precision precision : {Precision::Double, Precision::Single}) {
      SCOPED_TRACE(std::string("\"") + text + "\"" + (precision == Precision::Single ? " single" : " double"));
      const int digits = precision == Precision::Single ? 6 : 15;
      const auto plain = ExactDecimal::plain(text, digits);
      double read = parseNumber(text);
      if (precision == Precision::Single) read = toSingle(read);
      if (!plain) {
        // Exponents, and more digits than the precision holds, take the
        // general way.
        const std::string t = text;
        EXPECT_TRUE(t.find_first_of("eEdD") != std::string::npos || t.size() > static_cast<std::size_t>(digits))
            << "refused a plain text";
        continue;
      }
      const double value = precision == Precision::Single ? toSingle(plain->value) : plain->value;
      EXPECT_EQ(value, read);
      EXPECT_EQ(plain->decimal, ExactDecimal::of(read, precision));
    }
  }
  // Every decimal of up to 6 digits with up to 4 places, both ways.
  for (int mantissa = -99999; mantissa <= 999999; mantissa += 7919)
    for (int places = 0; places <= 4; ++places) {
      std::string text = std::to_string(std::abs(mantissa));
      if (places > 0) {
        text.insert(0, static_cast<std::size_t>(std::max(0, places + 1 - static_cast<int>(text.size()))), '0');
        text.insert(text.size() - static_cast<std::size_t>(places), ".");
      }
      if (mantissa < 0) text.insert(0, "-");
      const auto plain = ExactDecimal::plain(text, 6);
      ASSERT_TRUE(plain) << text;
      EXPECT_EQ(plain->value, parseNumber(text)) << text;
      EXPECT_EQ(plain->decimal, ExactDecimal::of(toSingle(parseNumber(text)), Precision::Single)) << text;
      EXPECT_EQ(plain->decimal, ExactDecimal::of(parseNumber(text))) << text;
    }
}

// The same on random texts of the characters stored figures hold.
TEST(ExactDecimal, RandomFieldTextsReadAsParseNumberReadsThem) {
  std::mt19937 random(1225);
  const std::string_view kCharacters = "   0000123456789..--+EeDdx";
  int plainTexts = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 14)(random), ' ');
    for (char& c : text) c = kCharacters[std::uniform_int_distribution<std::size_t>(0, kCharacters.size() - 1)(random)];
    for (const Precision precision : {Precision::Double, Precision::Single}) {
      const int digits = precision == Precision::Single ? 6 : 15;
      const auto plain = ExactDecimal::plain(text, digits);
      // What a check that does not read the figure tells of it.
      EXPECT_EQ(ExactDecimal::isPlain(text, digits), plain.has_value()) << "\"" << text << "\"";
      if (!plain) continue;
      ++plainTexts;
      SCOPED_TRACE("\"" + text + "\"");
      double read = parseNumber(text);
      if (precision == Precision::Single) read = toSingle(read);
      EXPECT_EQ(precision == Precision::Single ? toSingle(plain->value) : plain->value, read);
      EXPECT_EQ(plain->decimal, ExactDecimal::of(read, precision));
    }
  }
  EXPECT_GT(plainTexts, 10000);
  // Beyond the places and digits a plain text may have.
  for (const char* text : {"0.0000000000000000000001", "0.00000000000000000000001", "1234567890123456789",
                           "123456789012345678", ".000000000000000000000", "-00000000000000000000012.5"})
    for (const int digits : {6, 15, 18})
      EXPECT_EQ(ExactDecimal::isPlain(text, digits), ExactDecimal::plain(text, digits).has_value())
          << text << " " << digits;
}

// m x 10^-places written out digit by digit, the plain way.
std::string referenceText(long long m, int places, int minPlaces) {
  std::string digits = std::to_string(m < 0 ? -static_cast<unsigned long long>(m) : static_cast<unsigned long long>(m));
  if (digits.size() <= static_cast<std::size_t>(places)) digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
  std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(places));
  std::string decimals = digits.substr(whole.size());
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (decimals.size() < static_cast<std::size_t>(minPlaces)) decimals.resize(static_cast<std::size_t>(minPlaces), '0');
  return (m < 0 ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

ExactDecimal decimalOf(long long m, int places) {
  long long ten = 1;
  for (int i = 0; i < places; ++i) ten *= 10;
  return ExactDecimal::quotient(ExactDecimal(m), ExactDecimal(ten), places);
}

// The text and the sums, made in 64-bit arithmetic where they fit,
// against the plain way on random decimals.
TEST(ExactDecimal, RandomTextsAndSumsAgainstThePlainWay) {
  std::mt19937_64 random(122520);
  auto mantissa = [&](long long limit) {
    return std::uniform_int_distribution<long long>(-limit, limit)(random);
  };
  auto count = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int i = 0; i < 20000; ++i) {
    long long limit = 1;
    for (int digits = count(0, 18); digits > 0; --digits) limit *= 10;
    const long long m = mantissa(limit - 1);
    const int places = count(0, 18), minPlaces = count(0, 4);
    EXPECT_EQ(decimalOf(m, places).text(minPlaces), referenceText(m, places, minPlaces)) << m << " " << places;

    // Both scaled to the larger places still fit in 63 bits.
    const int p1 = count(0, 6), p2 = count(0, 6), most = std::max(p1, p2);
    const long long a = mantissa(999999999999), b = mantissa(999999999999);
    long long scaledA = a, scaledB = b;
    for (int k = p1; k < most; ++k) scaledA *= 10;
    for (int k = p2; k < most; ++k) scaledB *= 10;
    EXPECT_EQ((decimalOf(a, p1) + decimalOf(b, p2)).text(), referenceText(scaledA + scaledB, most, 0));
    EXPECT_EQ((decimalOf(a, p1) - decimalOf(b, p2)).text(), referenceText(scaledA - scaledB, most, 0));

    // Products carry up to twice the places of their factors.
    const long long c = mantissa(999999999), d = mantissa(999999999);
    const int q1 = count(0, 18), q2 = count(0, 18), padTo = count(0, 20);
    EXPECT_EQ((decimalOf(c, q1) * decimalOf(d, q2)).text(padTo), referenceText(c * d, q1 + q2, padTo))
        << c << "e-" << q1 << " x " << d << "e-" << q2;
  }
  // Beyond 64 bits the sum takes the wide way.
  const ExactDecimal big = decimalOf(4000000000000000000, 0) * decimalOf(4, 0);
  EXPECT_EQ((big + big).text(), "32000000000000000000");
  EXPECT_EQ((big + decimalOf(5, 18)).text(2), "16000000000000000000.000000000000000005");
}

TEST(ExactDecimal, RoundingQuotientsAndTheBinaryValueItself) {
  const ExactDecimal third = ExactDecimal::quotient(ExactDecimal(1), ExactDecimal(3), 6);
  EXPECT_EQ(third.text(), "0.333333");
  EXPECT_EQ(ExactDecimal::quotient(ExactDecimal(2), ExactDecimal(3), 2).text(), "0.67");
  EXPECT_EQ(ExactDecimal::quotient(ExactDecimal(-2), ExactDecimal(3), 2).text(), "-0.67");
  EXPECT_EQ(ExactDecimal::quotient(ExactDecimal(1), ExactDecimal(8), 2).text(), "0.13");  // half away from zero
  EXPECT_THROW(ExactDecimal::quotient(ExactDecimal(1), ExactDecimal(), 2), DecimalOutOfRange);
  EXPECT_EQ(ExactDecimal::exactly(0.5).text(), "0.5");
  EXPECT_EQ(ExactDecimal::exactly(-3).text(), "-3");
  // The single nearest 1.3555555, every digit up to 18 places.
  EXPECT_EQ(ExactDecimal::exactly(toSingle(1.3555555)).text(), "1.355555534362792969");
  EXPECT_EQ(ExactDecimal::exactly(toSingle(1.3555555)).roundedTo(9).text(), "1.355555534");
  EXPECT_EQ(ExactDecimal::exactly(-2.675).roundedTo(2).text(), "-2.67");  // the double is below 2.675
  EXPECT_EQ(ExactDecimal(5).roundedTo(2).text(), "5");
  EXPECT_LT(ExactDecimal::exactly(0.1), ExactDecimal::exactly(0.2));
  EXPECT_GT(ExactDecimal(-1), ExactDecimal::exactly(-1.5));
}

}  // namespace
}  // namespace kav
