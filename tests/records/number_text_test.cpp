// Decimal text of numbers at both precisions and the lenient reader.
#include "records/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "records/mbf.h"

namespace kav {
namespace {

struct TextCase {
  double value;
  Precision precision;
  const char* text;
};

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

// Where the digits are worked out by different means: powers of two (whose
// interval of values reading back is lopsided), whole numbers around 2^53
// and below the digit limits, a rounding that carries into a new digit,
// scales beyond 10^22 either way, a single-precision candidate that reads
// back exactly halfway between two singles (67108900), subnormal doubles
// and both ends of the range.
TEST(NumberText, WritesTheSameDigitsAtTheEdgesOfEveryMethod) {
  struct BothCase {
    double value;
    const char* single;
    const char* dbl;
  };
  const BothCase kCases[] = {
      {1024, " 1024", " 1024"},
      {std::ldexp(1.0, -10), " 9.765625E-04", " 9.765625D-04"},
      {std::ldexp(1.0, 60), " 1.152922E+18", " 1.152921504606847D+18"},
      {std::ldexp(1.0, 53) + 2, " 9.007199E+15", " 9007199254740994"},
      {9007199254740993.0, " 9.007199E+15", " 9007199254740992"},
      {9.9999995, " 9.999999", " 9.9999995"},
      {99999995, " 9.999999E+07", " 99999995"},
      {999999999999999.9, " 1E+15", " 999999999999999.9"},
      {99999999999999.99, " 1E+14", " 99999999999999.98"},
      {1e15, " 1E+15", " 1000000000000000"},
      {1e15 - 1, " 1E+15", " 999999999999999"},
      {9999999, " 9999999", " 9999999"},
      {16777217, " 1.677722E+07", " 16777217"},
      {67108900, " 6.71089E+07", " 67108900"},
      {1.2345678901234e-10, " 1.234568E-10", " 1.2345678901234D-10"},
      {123456789012345e-20, " 1.234568E-06", " 1.23456789012345D-06"},
      {123.456e-9, " 1.23456E-07", " 1.23456D-07"},
      {1e22, " 1E+22", " 1D+22"},
      {1e23, " 1E+23", " 1D+23"},
      {4.9406564584124654e-324, " 0", " 5D-324"},
      {2.2250738585072014e-308, " 0", " 2.225073858507201D-308"},
      {1.7976931348623157e308, " 1.701412E+38", " 1.797693134862316D+308"},
      {1.7e38, " 1.7E+38", " 1.7D+38"},
      {3e-39, " 3E-39", " 3D-39"},
      {1.5e9, " 1.5E+09", " 1500000000"},
      {0.015, " .015", " .015"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(numberText(c.value, Precision::Single), c.single) << c.value;
    // Below the single range the value is 0, which has no sign.
    const std::string negative = std::string(c.single) == " 0" ? " 0" : "-" + std::string(c.single + 1);
    EXPECT_EQ(numberText(-c.value, Precision::Single), negative) << c.value;
    EXPECT_EQ(numberText(c.value, Precision::Double), c.dbl) << c.value;
  }
}

// A value lying exactly halfway at the last kept digit (7th single, 16th
// double) rounds away from zero, not to the even digit.
TEST(NumberText, RoundsATieAtTheLastDigitAwayFromZero) {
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
    const double single = toSingle(digits(rng) * std::pow(10.0, scale(rng)));
    const std::string text = numberText(single, Precision::Single);
    ASSERT_EQ(toSingle(parseNumber(text)), single) << text;

    const double value = any(rng);
    const std::string dtext = numberText(value, Precision::Double);
    ASSERT_NEAR(parseNumber(dtext), value, std::fabs(value) * 1e-15) << dtext;
  }
}

// The integer path must give the conversions' form for every value: any
// bit pattern, typed decimals, whole numbers, ties at the last kept digit,
// powers of two and values a few steps of the last bit from them, at both
// precisions.
TEST(DecimalForm, IntegerPathGivesTheConversionsForm) {
  std::mt19937_64 rng(20261225);
  std::uniform_int_distribution<long long> typed(-999999999999, 999999999999);
  std::uniform_int_distribution<int> places(0, 12);
  std::uniform_int_distribution<int> power(-1074, 1023);
  std::uniform_int_distribution<int> steps(-3, 3);
  const auto pick = [&](int kind) {
    switch (kind) {
      case 0: {
        const double v = std::bit_cast<double>(rng());
        return std::isfinite(v) ? v : 0.5;
      }
      case 1:
        return static_cast<double>(typed(rng)) / std::pow(10.0, places(rng));
      case 2:
        return static_cast<double>(typed(rng) >> places(rng));
      case 3: {
        // Exactly halfway at the last kept digit of either precision.
        const bool single = rng() % 2 == 0;
        std::uniform_int_distribution<long long> whole(single ? 1000000 : 1000000000000000,
                                                       single ? 8388607 : 4503599627370495);
        return static_cast<double>(whole(rng)) + 0.5;
      }
      default: {
        double v = std::ldexp(1.0, power(rng));
        for (int n = steps(rng); n != 0; n += n > 0 ? -1 : 1) v = std::nextafter(v, n > 0 ? INFINITY : 0.0);
        return v;
      }
    }
  };
  const auto text = [](const DecimalForm& d) {
    return (d.negative ? "-" : "+") + std::string(d.digits()) + "e" + std::to_string(d.exponent);
  };
  int compared = 0;
  for (int i = 0; i < 50000; ++i) {
    const double value = pick(i % 5);
    for (const Precision p : {Precision::Double, Precision::Single}) {
      ASSERT_EQ(text(decimalForm(value, p)), text(decimalFormByConversion(value, p)))
          << std::hexfloat << value << (p == Precision::Single ? " single" : " double");
      ++compared;
    }
  }
  EXPECT_EQ(compared, 100000);
}

struct ParseCase {
  std::string_view text;
  double value;
};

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
  EXPECT_FALSE(std::signbit(parseNumber("-0")));
}

struct WholeCase {
  std::string_view text;
  bool whole;
};

// The exact path for short numbers must read what the conversion reads:
// texts of any number of digits, with or without a point, sign, exponent
// letter and blanks (leading ones of any number), within and beyond its limits of digits and scale,
// and what may follow a number in a field or an answer.
TEST(ParseNumber, ExactPathReadsWhatTheConversionReads) {
  std::mt19937_64 rng(20261225);
  std::uniform_int_distribution<int> length(0, 20);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> exponent(-40, 40);
  const auto digits = [&](int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>('0' + digit(rng));
    return out;
  };
  const char* const kSigns[] = {"", "", "-", "+", " ", "  -"};
  const char* const kLetters[] = {"E", "e", "D", "d"};
  const char* const kTails[] = {".", ".5", "x", ",7", "-1", "e", "D+", "\x89"};
  for (int i = 0; i < 100000; ++i) {
    // Right-aligned as in a record's field, now and then.
    std::string text = std::string(rng() % 2 ? length(rng) : 0, ' ') + kSigns[rng() % std::size(kSigns)];
    // Now and then a run of leading zeros, which takes more than 15 digits
    // to a few significant ones.
    if (rng() % 8 == 0) text += std::string(rng() % 20, '0');
    text += digits(length(rng));
    if (rng() % 2) text += "." + digits(length(rng));
    if (rng() % 3 == 0) text += kLetters[rng() % std::size(kLetters)] + std::to_string(exponent(rng));
    // The blanks that pad a field, or what a typed answer may go on with.
    if (rng() % 4 == 0) text += std::string(1 + rng() % 11, ' ');
    if (rng() % 8 == 0) text += kTails[rng() % std::size(kTails)];
    const double exact = parseNumber(text);
    const double converted = parseNumberByConversion(text);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(exact), std::bit_cast<std::uint64_t>(converted))
        << "'" << text << "' " << exact << " " << converted;
  }
}

// The plain field's way must read what the conversion reads: few digits
// on either side of the point, at every place in fields of every width
// around a machine word's eight bytes, and what may stand next to them:
// bytes next to the digits' codes, with the high bit set, zero padding.
TEST(ParseNumber, PlainFieldsReadWhatTheConversionReads) {
  std::mt19937_64 rng(20261226);
  const auto digits = [&](std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) out += static_cast<char>('0' + rng() % 10);
    return out;
  };
  const char* const kSigns[] = {"", "", "", "-", "+"};
  const char* const kAfter[] = {"", "", "", " ", "/", ":", "\xb0", "\xb9", "\xff", "e2", "D-1", ".", "-"};
  long compared = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string number = kSigns[rng() % std::size(kSigns)] + digits(rng() % 10);
    if (rng() % 3) number += "." + digits(rng() % 10);
    number += kAfter[rng() % std::size(kAfter)];
    const std::size_t width = 6 + rng() % 12;
    const std::size_t lead = rng() % 4 == 0 ? rng() % (width + 1) : 1;
    std::string field = std::string(lead, ' ') + number;
    field.resize(std::max(field.size(), width), rng() % 8 == 0 ? '\0' : ' ');
    // Exactly the field's bytes, so that reading past it shows.
    const std::unique_ptr<char[]> alone(new char[field.size()]);
    std::copy(field.begin(), field.end(), alone.get());
    const std::string_view text(alone.get(), field.size());
    ASSERT_EQ(std::bit_cast<std::uint64_t>(parseNumber(text)),
              std::bit_cast<std::uint64_t>(parseNumberByConversion(text)))
        << "'" << field << "'";
    ++compared;
  }
  EXPECT_EQ(compared, 200000);
}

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
