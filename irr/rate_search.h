// The search for the monthly factor (1 plus the monthly rate of return) at
// which the discounted receipts of an investment equal the money put in
// during its first month: five passes of shrinking steps, up, down, up,
// down, up, then a small correction back. Factors, steps, flows and powers
// are single precision; the discounted sum is double.
#pragma once

#include <array>

#include "irr/cash_flows.h"

namespace kav {

namespace rate_search {
constexpr std::array<float, 5> kSteps = {0.0055027f, -0.00238f, 0.000555f, -0.000129f, 0.00003f};
constexpr float kFinalCorrection = -0.000007f;
// A trial factor above this (a yearly factor of 10^12) or not above 0
// ends the search: no real investment lies there.
constexpr float kHighestFactor = 10.0f;
}  // namespace rate_search

struct SearchResult {
  // False when a pass would leave factors above 0 and up to the highest,
  // or a discounted sum was not finite: these flows have no rate.
  bool found = false;
  float monthlyFactor = 1.0f;  // the final factor, or the trial that failed
  std::array<int, 5> trials{};  // factors tried in each pass
};

// The discounted receipts at `factor`: the flows of months 1 to
// loopMonths, the value over the whole holding period when it is not in
// the last month, less the first month's expenses plus its earnings; NaN
// when a power of `factor` leaves single precision's normal range.
double discountedReceipts(const CashFlows& flows, const HoldingPeriod& period, float factor);

SearchResult searchMonthlyFactor(const CashFlows& flows, const HoldingPeriod& period);

// factor^12 x 100 - 100, in single precision.
float annualRatePercent(float monthlyFactor);

}  // namespace kav
