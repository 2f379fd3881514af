// Decimal text of numbers at both precisions and the lenient reader.
#include "foundation/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "foundation/mbf.h"

namespace kav {
namespace {

// The expected text includes its first column: a blank for zero and positive values, a minus sign
// for negative ones.
struct TextCase {
  double value;
  Precision precision;
  const char* text;
};

// The precision sets both the digits kept, 7 for single and 16 for double, and the exponent
// letter, E or D. So 12345678 stays plain as a double but becomes 1.234568E+07 as a single. Small
// values change form too: .01 is written plainly, .001 as 1E-03. No zero stands before the decimal
// point, and negative zero loses its sign.
TEST(NumberText, WritesShortestDigits) {
  constexpr auto S = Precision::Single;
  constexpr auto D = Precision::Double;
  const TextCase kCases[] = {
      {0, D, " 0"},
      {-0.0, D, " 0"},
      {0, S, " 0"},
      {5, D, " 5"},
      {7, D, " 7"},
      {-12.5, D, "-12.5"},
      {0.25, D, " .25"},
      {-0.25, S, "-.25"},
      {110, D, " 110"},
      {0.01, D, " .01"},
      {0.1, S, " .1"},  // single 0.100000001490116 is shortest as .1
      {0.1, D, " .1"},
      {1234567.89, D, " 1234567.89"},
      {1234567.89, S, " 1234568"},  // 1234567.875 needs more than 7 digits
      {9999999, S, " 9999999"},
      {1.0 / 3, S, " .3333333"},
      {1.0 / 3, D, " .3333333333333333"},
      {0.1 + 0.2, D, " .3"},  // needs 17 digits; 16 round to .3
      {9999999999999998.0, D, " 9999999999999998"},
      // Exponent form.
      {0.001, S, " 1E-03"},
      {0.001, D, " 1D-03"},
      {0.009, D, " 9D-03"},
      {-1.5e-5, S, "-1.5E-05"},
      {12345678, S, " 1.234568E+07"},
      {12345678, D, " 12345678"},
      {1e7, S, " 1E+07"},
      {-2.5e10, S, "-2.5E+10"},
      {1e16, D, " 1D+16"},
      {1e300, D, " 1D+300"},
      {1e39, S, " 1.701412E+38"},  // saturated, not a shorter 2E+38
      {std::ldexp(1.0, -128), S, " 2.938736E-39"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(numberText(c.value, c.precision), c.text)
        << c.value << (c.precision == S ? " single" : " double");
  }
}

// A value lying exactly halfway at the last kept digit (7th single, 16th
// double) rounds away from zero, not to the even digit.
TEST(NumberText, RoundsATieAtTheLastDigitAwayFromZero) {
  // The fractions here are exact in binary, so each value is a true tie. 6769930.5 tells the two
  // rules apart: rounding to even would give 6769930, rounding away gives 6769931. For 6769931.5
  // both rules give 6769932.
  constexpr auto S = Precision::Single;
  constexpr auto D = Precision::Double;
  const TextCase kCases[] = {
      {6769930.5, S, " 6769931"},
      {-6769930.5, S, "-6769931"},
      {6769931.5, S, " 6769932"},
      {-64040.125, S, "-64040.13"},
      {618161.25, S, " 618161.3"},
      {12345665, S, " 1.234567E+07"},
      {1234567890123456.5, D, " 1234567890123457"},
      {-1125899906842624.5, D, "-1125899906842625"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(numberText(c.value, c.precision), c.text)
        << c.value << (c.precision == S ? " single" : " double");
  }
}

// Any value with six significant digits survives single precision, so its
// text reads back to the same single.
TEST(NumberText, ReadsBackAtItsPrecision) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> digits(100000, 999999);
  std::uniform_int_distribution<int> scale(-12, 12);
  std::uniform_real_distribution<double> any(-1e6, 1e6);
  for (int i = 0; i < 5000; ++i) {
    // Six digits scaled by at most twelve places either way stay between 1E-07 and 1E+18, well
    // inside the range of a single.
    const double single = toSingle(digits(rng) * std::pow(10.0, scale(rng)));
    const std::string text = numberText(single, Precision::Single);
    // The parsed double must be narrowed before comparing: " .1" reads as the double 0.1, while
    // the single it came from is 0.100000001490116.
    ASSERT_EQ(toSingle(parseNumber(text)), single) << text;

    const double value = any(rng);
    const std::string dtext = numberText(value, Precision::Double);
    // Sixteen digits do not identify every double, so a small relative error is allowed instead of
    // asking for equality; 0.1 + 0.2, for one, is written as .3.
    ASSERT_NEAR(parseNumber(dtext), value, std::fabs(value) * 1e-15) << dtext;
  }
}

// A string_view carries its own length, which lets a case contain null characters.
struct ParseCase {
  std::string_view text;
  double value;
};

// Text without digits reads as 0, and an exponent without digits is dropped, so "1E+" is 1. E and
// D are accepted in either case. An exponent too large gives the largest finite double with the
// number's sign, one too small gives 0.
TEST(ParseNumber, ReadsUpToFirstNonNumberCharacter) {
  const double big = std::numeric_limits<double>::max();
  const ParseCase kCases[] = {
      {"", 0},
      {"     ", 0},
      {std::string_view("\0\0\0\0", 4), 0},
      {"12abc", 12},
      {"  42   ", 42},
      {"-.5", -0.5},
      {".5", 0.5},
      {"5.", 5},
      {"+7", 7},
      {"-", 0},
      {".", 0},
      {"E5", 0},
      {"1.5E", 1.5},
      {"1E+", 1},
      {"1.5E3", 1500},
      {"2d2", 200},
      {"1e-2", 0.01},
      {"  -3.25D+01", -32.5},
      {"1 2", 1},
      {"1,000", 1},
      {"0.100000001490116", 0.100000001490116},
      {"1e999", big},
      {"-1e999", -big},
      {"1e-999", 0},
      {"0e999999999999999999", 0},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
  }
  // Negative zero compares equal to zero, so only the sign bit can show that "-0" reads as plain
  // zero.
  EXPECT_FALSE(std::signbit(parseNumber("-0")));
}

struct WholeCase {
  std::string_view text;
  bool whole;
};

// This is stricter than parseNumber, which takes 1.5 from "1.5E" and 12 from "12abc"; both are
// refused here because something is left over. Blank or empty text is accepted, but a trailing
// null character does not count as a blank.
TEST(IsWholeNumberText, AcceptsOneNumberWithBlanksAround) {
  const WholeCase kCases[] = {
      {"", true},       {"   ", true},   {" 12 ", true},    {"-.5", true},
      {"5.", true},     {"+3", true},    {"1.5E3", true},   {"2D-2", true},
      {"1.5E", false},  {"1e+", false},  {"12abc", false},  {".", false},
      {"-", false},     {"1 2", false},  {"1,000", false},  {"d5", false},
      {"- 5", false},   {std::string_view("1\0", 2), false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(isWholeNumberText(c.text), c.whole) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace kav
