// Risk grades, totals, percentages and the weighted average, with the
// worked examples and the degenerate totals.
#include "portfolio/risk_percentages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kav {
namespace {

// Grade 0 means no grade. The literals "\0" "5" and "\x1b" "3" are split so that the digit does
// not become part of the escape, and the explicit length 2 keeps the NUL in the string; without it
// the string would end there and merely repeat the empty case.
TEST(RiskGrade, OnlyTheFirstCharacterCounts) {
  const struct {
    std::string factor;
    int grade;
  } cases[] = {
      {"1", 1},       {"7", 7},          {"5 HIGH", 5},         {"3        ", 3}, {" 5", 0},
      {"", 0},        {"         ", 0},  {"X", 0},              {"HIGH", 0},       {"0", 0},
      {"8", 0},       {"9", 0},          {std::string("\0" "5", 2), 0},          {"\x1b" "3", 0},
      {"\xff", 0},    {"-3", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(riskGrade(c.factor), c.grade) << "\"" << c.factor << "\"";
}

TEST(RiskPercentages, SeventyFiveTwentyFive) {
  RiskTotals totals;
  totals.accumulateRisk("3", 750);
  totals.accumulateRisk("6", 250);
  const RiskPercentages p = riskPercentages(totals, 1000);
  EXPECT_EQ(p.percent(3), 75);
  EXPECT_EQ(p.percent(6), 25);
  for (int g : {1, 2, 4, 5, 7}) EXPECT_EQ(p.percent(g), 0) << g;
  EXPECT_EQ(p.sum, 100);
  ASSERT_TRUE(p.weightedAverageRisk);
  // (3 x 75 + 6 x 25) / 100 = 3.75, which binary floating point holds exactly, so an exact
  // comparison works.
  EXPECT_EQ(*p.weightedAverageRisk, 3.75);  // shown as 3.8
}

TEST(RiskPercentages, AnUngradedRowLowersTheSumNotTheAverage) {
  RiskTotals totals;
  totals.accumulateRisk("3", 750);
  totals.accumulateRisk("6", 250);
  totals.accumulateRisk("X", 1000);
  // The ungraded 1000 counts in the total of 2000 but in no grade: 750 / 2000 is 37.5 %. The
  // average divides by the graded sum, (3 x 37.5 + 6 x 12.5) / 50, and so stays at 3.75.
  const RiskPercentages p = riskPercentages(totals, 2000);
  EXPECT_EQ(p.percent(3), 37.5);
  EXPECT_EQ(p.percent(6), 12.5);
  EXPECT_EQ(p.sum, 50);
  ASSERT_TRUE(p.weightedAverageRisk);
  EXPECT_EQ(*p.weightedAverageRisk, 3.75);
}

TEST(RiskPercentages, KeptInSinglePrecision) {
  RiskTotals totals;
  totals.accumulateRisk("1", 1);
  totals.accumulateRisk("2", 2);
  const RiskPercentages p = riskPercentages(totals, 3);
  // A third has no exact binary form, so the expected value must be rounded to float before it is
  // widened; plain 100.0 / 3 would differ.
  EXPECT_EQ(p.percent(1), double(float(100.0 / 3)));
  EXPECT_EQ(p.percent(2), double(float(200.0 / 3)));
  // The sum adds the already rounded percentages, again in float.
  EXPECT_EQ(p.sum, double(float(p.percent(1)) + float(p.percent(2))));
}

TEST(RiskPercentages, NoGradeAndZeroTotals) {
  {
    RiskTotals none;
    none.accumulateRisk(" 5", 100);
    none.accumulateRisk("8", 100);
    const RiskPercentages p = riskPercentages(none, 200);
    EXPECT_EQ(p.sum, 0);
    // With a graded sum of 0 there is nothing to divide by, so the average is absent rather than
    // 0.
    EXPECT_FALSE(p.weightedAverageRisk);
  }
  {
    // Listed values that cancel out: nothing divides by zero.
    RiskTotals cancelling;
    cancelling.accumulateRisk("2", 100);
    cancelling.accumulateRisk("5", -100);
    const RiskPercentages p = riskPercentages(cancelling, 0);
    for (int g = 1; g <= kRiskGrades; ++g) EXPECT_EQ(p.percent(g), 0) << g;
    EXPECT_EQ(p.sum, 0);
    EXPECT_FALSE(p.weightedAverageRisk);
  }
}

TEST(RiskPercentages, NegativeGradesAndFiguresBeyondSinglePrecision) {
  RiskTotals totals;
  totals.accumulateRisk("7", 250);
  totals.accumulateRisk("1", -150);
  const RiskPercentages p = riskPercentages(totals, 100);
  EXPECT_EQ(p.percent(7), 250);
  EXPECT_EQ(p.percent(1), -150);
  EXPECT_EQ(p.sum, 100);
  // 1600 / 100 = 16: a negative grade can push the average outside 1 to 7.
  EXPECT_EQ(*p.weightedAverageRisk, (7 * 250 - 150) / 100.0);

  // Sums far beyond the single-precision range stay finite.
  RiskTotals huge;
  huge.accumulateRisk("4", 1e76);
  huge.accumulateRisk("4", 1e76);
  // 2e76 over 1e-30, as a percentage, is about 2e108; a float ends near 3.4e38, while a double
  // still holds it.
  const RiskPercentages h = riskPercentages(huge, 1e-30);
  EXPECT_TRUE(std::isfinite(h.percent(4)));
  EXPECT_TRUE(std::isfinite(h.sum));
  ASSERT_TRUE(h.weightedAverageRisk);
  EXPECT_TRUE(std::isfinite(*h.weightedAverageRisk));
}

}  // namespace
}  // namespace kav
