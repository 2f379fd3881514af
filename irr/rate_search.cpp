// The five-pass search. Each pass steps the factor until the discounted
// receipts cross the first month's investment in the pass's direction; the
// bound on the factor keeps a history without such a crossing from
// stepping for ever.
#include "irr/rate_search.h"

#include <cmath>
#include <limits>

#include "irr/maths_on_demand.h"

namespace kav {

namespace {

float power(PowFunction pow, float factor, int exponent) { return singlePrecision(pow(double(factor), exponent)); }

}  // namespace

double discountedReceipts(const CashFlows& flows, const HoldingPeriod& period, float factor) {
  // A power that overflowed or underflowed would discount a flow to
  // nothing or to everything: a crossing found there is the period's
  // length speaking, not the flows.
  bool outOfRange = false;
  const PowFunction pow = mathsPow();
  const auto discounted = [&](float flow, int months) {
    const float p = power(pow, factor, months);
    if (!std::isnormal(p)) outOfRange = true;
    return flow / p;
  };
  double sum = 0;
  for (int k = 1; k <= period.loopMonths; ++k) {
    const auto at = static_cast<std::size_t>(k);
    float term = discounted(at < flows.monthly.size() ? flows.monthly[at] : 0.0f, k);
    if (k == period.loopMonths && !flows.presentValueInLastMonth)
      term += discounted(flows.presentValue, period.endMonthOffset);
    sum += term;
  }
  if (outOfRange) return std::numeric_limits<double>::quiet_NaN();
  return sum - flows.firstMonthExpenses + flows.firstMonthEarnings;
}

SearchResult searchMonthlyFactor(const CashFlows& flows, const HoldingPeriod& period) {
  using namespace rate_search;
  SearchResult result;
  float factor = 1.0f;
  for (std::size_t pass = 0; pass < kSteps.size(); ++pass) {
    const bool upward = kSteps[pass] > 0;
    for (;;) {
      factor += kSteps[pass];
      ++result.trials[pass];
      result.monthlyFactor = factor;
      if (!(factor > 0.0f && factor <= kHighestFactor)) return result;
      const double receipts = discountedReceipts(flows, period, factor);
      if (!std::isfinite(receipts)) return result;
      if (upward ? receipts <= flows.firstMonthInvestment : receipts >= flows.firstMonthInvestment) break;
    }
  }
  result.monthlyFactor = factor + kFinalCorrection;
  result.found = true;
  return result;
}

float annualRatePercent(float monthlyFactor) { return power(mathsPow(), monthlyFactor, 12) * 100.0f - 100.0f; }

}  // namespace kav
