// The five-pass search on its own: its exact path on the worked examples,
// its agreement with an independent root finder on a table of histories,
// and its bound on histories that have no rate.
#include "irr/rate_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "records/format_using.h"

namespace kav {
namespace {

// The discounted receipts less the first month's investment, all in
// double precision: the equation the search solves.
double excess(const CashFlows& flows, const HoldingPeriod& period, double factor) {
  double sum = 0;
  for (int k = 1; k <= period.loopMonths; ++k) sum += flows.monthly[k] / std::pow(factor, k);
  if (!flows.presentValueInLastMonth) sum += flows.presentValue / std::pow(factor, period.endMonthOffset);
  return sum - flows.firstMonthExpenses + flows.firstMonthEarnings - flows.firstMonthInvestment;
}

// Bisection between two factors where the excess changes sign.
double bisect(const std::function<double(double)>& f, double low, double high) {
  const bool lowPositive = f(low) > 0;
  EXPECT_NE(lowPositive, f(high) > 0) << "no sign change between " << low << " and " << high;
  for (int i = 0; i < 200; ++i) {
    const double mid = (low + high) / 2;
    ((f(mid) > 0) == lowPositive ? low : high) = mid;
  }
  return (low + high) / 2;
}

double annualPercent(double monthlyFactor) { return (std::pow(monthlyFactor, 12) - 1) * 100; }

// 1000 put in in month 0, then `flow(k)` in months 1 to `lastMonth`, and
// a value that gives the history `ratePercent` a year.
CashFlows history(int lastMonth, int endMonth, double ratePercent, const std::function<float(int)>& flow,
                  bool valueInLastMonth = false) {
  CashFlows flows;
  flows.firstMonthInvestment = 1000;
  flows.lastMonthOffset = lastMonth;
  flows.monthly.assign(static_cast<std::size_t>(std::max(lastMonth, 1)) + 1, 0.0f);
  const double f = std::pow(1 + ratePercent / 100, 1.0 / 12);
  double discounted = 0;
  for (int k = 1; k <= lastMonth; ++k) {
    flows.monthly[k] = flow(k);
    discounted += flows.monthly[k] / std::pow(f, k);
  }
  const double value = (1000 - discounted) * std::pow(f, endMonth);
  flows.presentValue = static_cast<float>(value);
  flows.presentValueInLastMonth = valueInLastMonth;
  if (valueInLastMonth) flows.monthly[lastMonth] += flows.presentValue;
  return flows;
}

HoldingPeriod periodOf(const CashFlows& flows, int endMonth) {
  return {endMonth, flows.lastMonthOffset == 0 ? 1 : flows.lastMonthOffset};
}

TEST(RateSearch, TheOnePurchaseExampleStepByStep) {
  // 1000 in January 1984, 1210 expected two years later.
  CashFlows flows;
  flows.firstMonthInvestment = 1000;
  flows.presentValue = 1210;
  const HoldingPeriod period{24, 1};
  const SearchResult r = searchMonthlyFactor(flows, period);
  ASSERT_TRUE(r.found);
  // Up twice past 1.0079741 (the root), down twice, up four, down four,
  // up once, then back by the correction.
  EXPECT_EQ(r.trials, (std::array<int, 5>{2, 2, 4, 4, 1}));
  EXPECT_FLOAT_EQ(r.monthlyFactor, 1.0f + 2 * 0.0055027f - 2 * 0.00238f + 4 * 0.000555f - 4 * 0.000129f +
                                       0.00003f - 0.000007f);
  EXPECT_NEAR(r.monthlyFactor, 1.0079724, 1e-6);
  EXPECT_EQ(formatUsing("####.#", annualRatePercent(r.monthlyFactor)), "  10.0");
}

TEST(RateSearch, TheMonthlyEarningsExampleStepByStep) {
  // 1000 in January, 10 in each of the next eleven months and 1010 in the
  // twelfth: one percent a month.
  CashFlows flows = history(12, 12, 0, [](int) { return 10.0f; });
  flows.monthly[12] = 1010;
  flows.presentValue = 1000;
  flows.presentValueInLastMonth = true;
  const SearchResult r = searchMonthlyFactor(flows, periodOf(flows, 12));
  ASSERT_TRUE(r.found);
  EXPECT_EQ(r.trials, (std::array<int, 5>{2, 1, 3, 3, 4}));
  EXPECT_NEAR(r.monthlyFactor, 1.0100164, 1e-6);
  EXPECT_EQ(formatUsing("####.#", annualRatePercent(r.monthlyFactor)), "  12.7");
}

TEST(RateSearch, AgreesWithBisectionInDoublePrecision) {
  const auto none = [](int) { return 0.0f; };
  const auto earnings = [](int) { return 6.0f; };
  const auto smallEarnings = [](int) { return 1.0f; };
  const auto purchases = [](int k) { return k % 12 == 0 ? -200.0f : 0.0f; };
  const auto mixed = [](int k) { return k % 7 == 0 ? -150.0f : (k % 5 == 0 ? 90.0f : 2.5f); };
  const auto sale = [](int k) { return k == 4 ? 500.0f : 0.0f; };
  const struct {
    const char* what;
    CashFlows flows;
    int endMonth;
  } cases[] = {
      {"one purchase, 24 months, +10 %", history(0, 24, 10, none), 24},
      {"one purchase, 12 months, -50 %", history(0, 12, -50, none), 12},
      {"one purchase, 3 months, +200 %", history(0, 3, 200, none), 3},
      {"earnings for 36 months, value in the last month, +8 %", history(36, 36, 8, earnings, true), 36},
      {"earnings for 36 months, value 14 months later, -20 %", history(36, 50, -20, earnings), 50},
      {"yearly purchases for 60 months, +15 %", history(60, 60, 15, purchases, true), 60},
      {"yearly purchases for 59 months, value at 72, -35 %", history(59, 72, -35, purchases), 72},
      {"a sale in month 4, value at 9, +120 %", history(4, 9, 120, sale), 9},
      {"mixed flows for 120 months, +60 %", history(120, 130, 60, mixed), 130},
      {"earnings for 360 months, +5 %", history(360, 360, 5, smallEarnings, true), 360},
      {"earnings for 600 months, value at 700, +3 %", history(600, 700, 3, smallEarnings), 700},
      {"earnings for the whole window, +2 %", history(1199, 1199, 2, smallEarnings, true), 1199},
      {"one purchase, 1 month, +180 %", history(0, 1, 180, none), 1},
      {"one purchase, 1199 months, 0 %", history(0, 1199, 0, none), 1199},
  };
  for (const auto& c : cases) {
    const HoldingPeriod period = periodOf(c.flows, c.endMonth);
    const SearchResult r = searchMonthlyFactor(c.flows, period);
    ASSERT_TRUE(r.found) << c.what;
    const double root =
        bisect([&](double f) { return excess(c.flows, period, f); }, std::pow(0.4, 1.0 / 12), std::pow(4.0, 1.0 / 12));
    EXPECT_NEAR(annualRatePercent(r.monthlyFactor), annualPercent(root), 0.1) << c.what;
  }
}

// Histories without a crossing end the search with no rate, and do so
// within the factor bound.
TEST(RateSearch, HistoriesWithoutARateAreRefused) {
  // A purchase in the last month that the value there does not cover: the
  // receipts are below the investment at every factor.
  CashFlows uncovered;
  uncovered.firstMonthInvestment = 1000;
  uncovered.monthly = {0, 0, 0, -4000};
  uncovered.lastMonthOffset = 3;
  uncovered.presentValue = 1000;
  uncovered.presentValueInLastMonth = true;
  const SearchResult down = searchMonthlyFactor(uncovered, {3, 3});
  EXPECT_FALSE(down.found);
  // Pass 2 steps down from 1.0055027 until the factor is no longer above 0.
  EXPECT_EQ(down.trials[0], 1);
  EXPECT_EQ(down.trials[1], 423);
  EXPECT_LE(down.monthlyFactor, 0.0f);

  // A first month that returned more than it put in, then only receipts:
  // they exceed the (negative) investment at every factor.
  CashFlows aboveAtEveryFactor;
  aboveAtEveryFactor.firstMonthInvestment = -500;
  aboveAtEveryFactor.monthly = {0, 100};
  aboveAtEveryFactor.lastMonthOffset = 1;
  aboveAtEveryFactor.presentValue = 100;
  const SearchResult up = searchMonthlyFactor(aboveAtEveryFactor, {6, 1});
  EXPECT_FALSE(up.found);
  EXPECT_GT(up.monthlyFactor, rate_search::kHighestFactor);
  EXPECT_EQ(up.trials[0], 1636);  // the first step count with 1 + k x 0.0055027 above 10

  // A flow too large for single precision is no finite sum.
  CashFlows infinite;
  infinite.firstMonthInvestment = 1000;
  infinite.monthly = {0, singlePrecision(1e300)};
  infinite.lastMonthOffset = 1;
  infinite.presentValueInLastMonth = true;
  const SearchResult overflow = searchMonthlyFactor(infinite, {1, 1});
  EXPECT_FALSE(overflow.found);
  EXPECT_EQ(overflow.trials[0], 1);
}

// Where the powers of a trial factor leave single precision, a flow is
// discounted to nothing (or to everything): that is no crossing, and the
// search has no rate there.
TEST(RateSearch, PowersOutOfSinglePrecisionAreNoCrossing) {
  const auto valueOnly = [](double investment, float value, int endMonth) {
    CashFlows flows;
    flows.firstMonthInvestment = investment;
    flows.monthly = {0, 0};
    flows.presentValue = value;
    return std::pair{flows, HoldingPeriod{endMonth, 1}};
  };
  const struct {
    const char* what;
    std::pair<CashFlows, HoldingPeriod> history;
  } cases[] = {
      // Nothing put in, a value 30 (60) years on: the receipts exceed 0 at
      // every factor until factor^360 (^720) overflows.
      {"nothing invested, 25000 after 360 months", valueOnly(0, 25000, 360)},
      {"nothing invested, 25000 after 720 months", valueOnly(0, 25000, 720)},
      // Going down, the receipts reach the investment only where
      // factor^200 is below the smallest normal single.
      {"a crossing below the smallest normal power", valueOnly(1e36, 0.001f, 200)},
  };
  for (const auto& c : cases) {
    const auto& [flows, period] = c.history;
    const SearchResult r = searchMonthlyFactor(flows, period);
    EXPECT_FALSE(r.found) << c.what << ": a rate of " << annualRatePercent(r.monthlyFactor);
    EXPECT_TRUE(std::isnan(discountedReceipts(flows, period, r.monthlyFactor))) << c.what;
  }
}

}  // namespace
}  // namespace kav
