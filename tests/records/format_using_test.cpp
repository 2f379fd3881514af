// Output masks: width, grouping, sign, overflow and decimal rounding.
#include "records/format_using.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace kav {
namespace {

constexpr auto S = Precision::Single;
constexpr auto D = Precision::Double;

struct MaskCase {
  const char* mask;
  double value;
  Precision precision;
  const char* text;
};

TEST(FormatUsing, FormatsKnownValues) {
  const MaskCase kCases[] = {
      {"##,###.##", 1234.5, D, " 1,234.50"},
      {"##,###.##", 0.5, D, "     0.50"},
      {"##,###.##", -1234.5, D, "-1,234.50"},
      {"##,###.##", 123456.7, D, "%123,456.70"},
      {"##,###.##", -12345.6, D, "%-12,345.60"},
      {"###", 12.5, D, " 13"},
      {"###", -12.5, D, "-13"},
      {"###", 1234, D, "%1234"},
      {"###", -12, D, "-12"},
      {"###", 999.5, D, "%1000"},
      {"###,###.##", 0, D, "      0.00"},
      {"###,###.##", 1234567, D, "%1,234,567.00"},
      {"####,###.##", 123456.789, D, " 123,456.79"},
      {"####,###.##", 1234567, D, "%1,234,567.00"},  // commas use positions
      {"#,###,###.##", 1234567.891, D, "1,234,567.89"},
      {"##,###,###.##", -123456789.5, D, "%-123,456,789.50"},
      {"####.#", 99.95, D, " 100.0"},
      {"####.##", -0.5, D, "  -0.50"},
      {"###.##", 1e-300, D, "  0.00"},
      {"###", 1e20, D, "%100000000000000000000"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(formatUsing(c.mask, c.value, c.precision), c.text)
        << c.mask << " " << c.value;
  }
}

// Rounding happens on the decimal digits at the value's precision, half
// away from zero; binary rounding would give 1.000, 2.67 and 1.00 here.
TEST(FormatUsing, RoundsDecimalFormHalfAwayFromZero) {
  const MaskCase kCases[] = {
      {"#,###.###", 1.0005, D, "    1.001"},
      {"###.##", 2.675, D, "  2.68"},
      {"###.##", 2.675, S, "  2.68"},
      {"###.##", 1.005, D, "  1.01"},
      {"###.##", -1.005, D, " -1.01"},
      {"###.##", 0.125, D, "  0.13"},
      // Single keeps 7 digits: 1234567.875 shows as 1234568.
      {"###,###.##", 1234567.89, S, "%1,234,568.00"},
      {"###,###.##", 1234567.89, D, "%1,234,567.89"},
      {"####.##", 0.1, S, "   0.10"},
      // Seven digits of 1.0004999 are 1.000500, which then rounds up.
      {"#,###.###", 1.0004999, S, "    1.001"},
      {"#,###.###", 1.0004999, D, "    1.000"},
      {"###.##", -0.005, D, " -0.01"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(formatUsing(c.mask, c.value, c.precision), c.text)
        << c.mask << " " << c.value << (c.precision == S ? " single" : "");
  }
}

// The sign belongs to the value, not to its rounded digits: a negative value
// that rounds to zero still shows "-". Negative zero is not negative.
TEST(FormatUsing, NegativeValueRoundingToZeroKeepsItsSign) {
  const MaskCase kCases[] = {
      {"###", -0.4, D, " -0"},
      {"##,###.##", -0.004, D, "    -0.00"},
      {"###.##", -0.004, D, " -0.00"},
      {"####.#", -0.04999, D, "  -0.0"},
      {"#,###.###", -1e-300, D, "   -0.000"},
      {"###.##", -0.001, S, " -0.00"},
      {"###", -0.0, D, "  0"},
      {"##,###.##", -0.0, S, "     0.00"},
      {"###", 0.4, D, "  0"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(formatUsing(c.mask, c.value, c.precision), c.text)
        << c.mask << " " << c.value << (c.precision == S ? " single" : "");
  }
}

std::string withoutCommas(std::string text) {
  std::erase(text, ',');
  return text;
}

// The digits rounded are the ones numberText writes: the shortest that give
// the value back, so a typed 70.35 (binary 70.3499999...) rounds as 70.35.
TEST(FormatUsing, RoundsTheShortestDecimalForm) {
  const MaskCase kCases[] = {
      {"####.#", 70.35, D, "  70.4"},
      {"####.#", 70.35, S, "  70.4"},
      {"###.##", 9.995, D, " 10.00"},
      {"##,###.##", -0.565, D, "    -0.57"},
      {"##,###,###.##", 9999999.995, D, "10,000,000.00"},
      {"#,###,###.##", 1.015, D, "        1.02"},
      {"###", 2.5, D, "  3"},
      // Needs 17 digits; its 16-digit form is .1250000000000000.
      {"###.##", std::nextafter(0.125, 0.0), D, "  0.13"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(formatUsing(c.mask, c.value, c.precision), c.text)
        << c.mask << " " << c.value << (c.precision == S ? " single" : "");
  }
}

// The decimal form rounds a tie at its last kept digit away from zero
// before the mask rounds again.
TEST(FormatUsing, RoundsATieAtTheLastSignificantDigitAwayFromZero) {
  const MaskCase kCases[] = {
      {"###,###.##", -64040.125, S, "-64,040.13"},
      {"##,###,###.##", 618161.25, S, "   618,161.30"},
      {"##,###,###.##", -618161.25, S, "  -618,161.30"},
      {"#,###,###.##", 6769930.5, S, "6,769,931.00"},
      {"##,###,###.##", 1234567890123456.5, D, "%1,234,567,890,123,457.00"},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(formatUsing(c.mask, c.value, c.precision), c.text)
        << c.mask << " " << c.value << (c.precision == S ? " single" : "");
  }
}

// Amounts typed with three decimals round on those decimals, half away from
// zero, whichever side of the decimal their binary form lies.
TEST(FormatUsing, TypedThousandthsRoundOnTheirDigits) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<long long> thousandths(-99999999, 99999999);
  for (int i = 0; i < 5000; ++i) {
    const long long k = thousandths(rng);
    const double value = static_cast<double>(k) / 1000;
    const long long hundredths = (std::llabs(k) + 5) / 10;
    const double expected = static_cast<double>(k < 0 ? -hundredths : hundredths) / 100;
    const std::string text = formatUsing("##,###.##", value);
    const std::string digits = withoutCommas(text.substr(text.front() == '%'));
    ASSERT_EQ(std::stod(digits), expected) << value << " gave " << text;
    ASSERT_EQ(digits.find('-') != std::string::npos, k < 0) << value << " gave " << text;
  }
}

// Every mask in use: exact width or a leading "%", and the text reads back
// as the value to within half a unit of the last decimal.
TEST(FormatUsing, KeepsWidthAndValueForEveryMask) {
  struct Mask {
    const char* text;
    int decimals;
  };
  const Mask kMasks[] = {
      {"###", 0},          {"####.#", 1},        {"###.##", 2},
      {"####.##", 2},      {"#,###.###", 3},     {"##,###.##", 2},
      {"###,###.##", 2},   {"####,###.##", 2},   {"#,###,###.##", 2},
      {"##,###,###.##", 2},
  };
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-3, 11);
  for (const auto& m : kMasks) {
    const std::string mask = m.text;
    for (int i = 0; i < 500; ++i) {
      const double value = mantissa(rng) * std::pow(10.0, scale(rng));
      const std::string text = formatUsing(mask, value);
      if (text.front() != '%') {
        ASSERT_EQ(text.size(), mask.size()) << mask << " " << value;
      } else {
        ASSERT_NE(text[1], ' ') << text;
      }
      const std::string digits = withoutCommas(text.substr(text.front() == '%'));
      const double half = 0.5 * std::pow(10.0, -m.decimals);
      ASSERT_NEAR(std::stod(digits), value, half * (1 + 1e-9)) << mask << " " << text;
    }
  }
}

// A mask written in the code is read when the program is built, the way a
// mask in a string is read when it is used, and formats alike.
TEST(FormatUsing, AMaskReadAtBuildTimeIsTheMaskReadAtRunTime) {
  struct Case {
    NumberMask built;
    std::string_view text;
  };
  static constexpr Case kCases[] = {
      {"###", "###"},         {"####.#", "####.#"},         {"#,###.###", "#,###.###"},
      {"###,###.##", "###,###.##"}, {"####,###.##", "####,###.##"}, {".##", ".##"},
      {"#.", "#."},           {"", ""},
  };
  static_assert(kCases[3].built.commas && kCases[3].built.positions == 7 && kCases[3].built.decimals == 2);
  std::mt19937_64 rng(20261226);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(-4, 9);
  for (const Case& c : kCases) {
    EXPECT_EQ(c.built, NumberMask::read(c.text)) << c.text;
    for (int i = 0; i < 2000; ++i) {
      const double value = mantissa(rng) * std::pow(10.0, scale(rng));
      for (const Precision p : {D, S})
        ASSERT_EQ(formatUsing(c.built, value, p), formatUsing(c.text, value, p)) << c.text << " " << value;
    }
  }
}

// Values for the fast path's tests: typed decimals (ties among them),
// values a few steps of the last bit from a half unit of a mask, and values
// of any magnitude, in turn.
class HardValues {
 public:
  explicit HardValues(std::uint64_t seed) : rng_(seed) {}
  double next() {
    switch (kind_++ % 3) {
      case 0:
        return static_cast<double>(typed_(rng_)) / std::pow(10.0, places_(rng_));
      case 1: {
        // Half a unit of the d-th decimal, moved a few steps of the last bit.
        const int d = decimals_(rng_);
        double v = (static_cast<double>(typed_(rng_) / 1000) + 0.5) / std::pow(10.0, d);
        for (int n = steps_(rng_); n != 0; n += n > 0 ? -1 : 1) v = std::nextafter(v, n > 0 ? INFINITY : -INFINITY);
        return v;
      }
      default:
        return mantissa_(rng_) * std::pow(10.0, scale_(rng_));
    }
  }

 private:
  std::mt19937_64 rng_;
  unsigned kind_ = 0;
  std::uniform_int_distribution<long long> typed_{-99999999, 99999999};
  std::uniform_int_distribution<int> places_{0, 8};
  std::uniform_int_distribution<int> steps_{-4, 4};
  std::uniform_int_distribution<int> decimals_{0, 6};
  std::uniform_real_distribution<double> mantissa_{-1.0, 1.0};
  std::uniform_int_distribution<int> scale_{-12, 20};
};

// The binary fast path must give the decimal form's text for every value.
TEST(FormatUsing, FastPathGivesTheDecimalFormsText) {
  const char* const kMasks[] = {"###", "####.#", "###.##", "#,###.###", "###,###.##", "####,###.##",
                                "##.####", "#.######", ".##", "#,###,###,###,###.##"};
  HardValues values(20261225);
  int compared = 0;
  for (int i = 0; i < 200000; ++i) {
    const double value = values.next();
    const char* mask = kMasks[static_cast<std::size_t>(i) % std::size(kMasks)];
    for (const Precision p : {D, S}) {
      ASSERT_EQ(formatUsing(mask, value, p), formatUsingByDecimalForm(mask, value, p))
          << mask << " " << std::hexfloat << value << (p == S ? " single" : " double");
      ++compared;
    }
  }
  EXPECT_EQ(compared, 400000);
}

// A mask built into the code has its own copy of the fast path, its places
// and decimals folded in; it must give the decimal form's text as well.
template <NumberMask M>
int compareBuiltMask(std::string_view text, HardValues& values) {
  EXPECT_EQ(M, NumberMask::read(text)) << text;
  int compared = 0;
  for (int i = 0; i < 40000; ++i) {
    const double value = values.next();
    for (const Precision p : {D, S}) {
      const std::string reference = formatUsingByDecimalForm(text, value, p);
      if (figureText<M>(value, p).view() != reference) {
        ADD_FAILURE() << text << " " << std::hexfloat << value << (p == S ? " single" : " double") << ": "
                      << figureText<M>(value, p).view() << " against " << reference;
        return compared;
      }
      ++compared;
    }
  }
  return compared;
}

TEST(FormatUsing, AMaskBuiltIntoTheCodeGivesTheDecimalFormsText) {
  HardValues values(20261226);
  const int compared = compareBuiltMask<"###">("###", values) + compareBuiltMask<"####.#">("####.#", values) +
                       compareBuiltMask<"#,###.###">("#,###.###", values) +
                       compareBuiltMask<"##,###.##">("##,###.##", values) +
                       compareBuiltMask<"###,###.##">("###,###.##", values) +
                       compareBuiltMask<"####,###.##">("####,###.##", values) +
                       compareBuiltMask<"#.######">("#.######", values) + compareBuiltMask<".##">(".##", values) +
                       compareBuiltMask<"#.">("#.", values) +
                       compareBuiltMask<"#,###,###,###,###.##">("#,###,###,###,###.##", values) +
                       compareBuiltMask<"##,###,###.##">("##,###,###.##", values);
  EXPECT_EQ(compared, 11 * 80000);
}

// A figure with a character after it (a percentage's "%") is the figure's
// text followed by that character: in its mask, in the overflow form and
// from the decimal form's path alike.
TEST(FormatUsing, AFigureWithASuffixIsTheFigureFollowedByIt) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {12.345, " 12.35%"},  {-5, " -5.00%"},         {1234.5, "%1234.50%"},
      {-100, "%-100.00%"}, {-99.994, "-99.99%"}, {0.005, "  0.01%"},
  };
  for (const auto& c : cases) EXPECT_EQ(figureText<"###.##">(c.value, D, '%').view(), c.text) << c.value;
  HardValues values(20261229);
  int overflowing = 0;
  for (int i = 0; i < 60000; ++i) {
    const double value = values.next();
    for (const Precision p : {D, S}) {
      const std::string figure = formatUsing("###.##", value, p);
      ASSERT_EQ(figureText<"###.##">(value, p, '%').view(), figure + "%") << std::hexfloat << value;
      overflowing += figure.front() == '%';
    }
  }
  EXPECT_GT(overflowing, 10000);
}

// A whole number in place is its plain number text: the sign's place, the
// digits and a blank; far beyond any record number, the number's own form.
TEST(FormatUsing, AWholeNumberInPlaceIsItsPlainNumberText) {
  const long cases[] = {0,           1,           9,           10,         99, 100, 999, 1000, 123456, -1, -100,
                        999999999999999, 1000000000000000, 12345678901234567, LONG_MAX, LONG_MIN};
  for (const long n : cases) EXPECT_EQ(plainNumberFigure(n).view(), plainNumberText(double(n))) << n;
  EXPECT_EQ(plainNumberFigure(100).view(), " 100 ");
  EXPECT_EQ(plainNumberFigure(-7).view(), "-7 ");
  std::mt19937_64 rng(20261230);
  std::uniform_int_distribution<int> digits(1, 18);
  for (int i = 0; i < 20000; ++i) {
    const long bound = static_cast<long>(std::pow(10.0, digits(rng)));
    const long n = std::uniform_int_distribution<long>(-bound, bound)(rng);
    ASSERT_EQ(plainNumberFigure(n).view(), plainNumberText(double(n))) << n;
  }
}

}  // namespace
}  // namespace kav
