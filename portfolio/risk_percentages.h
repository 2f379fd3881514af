// How a listed portfolio spreads over the seven risk grades: the market
// values of the listed rows summed by grade while a report lists them, then
// turned into percentages of the report's total market value with their sum
// and weighted average. Every figure here is kept in single precision, as
// the chart and the table show it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kav {

inline constexpr int kRiskGrades = 7;

// The grade a risk factor gives: "1" to "7" as its first character, 0 (no
// grade) for anything else, a leading blank included.
int riskGrade(std::string_view riskFactor);

// The seven sums of one report; zero when the report starts.
class RiskTotals {
 public:
  // Adds a listed row's market value to the total of its grade; a row
  // without a grade adds nothing.
  void accumulateRisk(std::string_view riskFactor, double marketValue);
  double total(int grade) const { return totals_[grade - 1]; }

 private:
  std::array<double, kRiskGrades> totals_{};
};

struct RiskPercentages {
  std::array<double, kRiskGrades> riskPercent{};  // by grade - 1
  double sum = 0;                                 // S: 100 when every listed row has a grade
  std::optional<double> weightedAverageRisk;      // only when S is not zero

  double percent(int grade) const { return riskPercent[grade - 1]; }
};

// Each grade's total as a percentage of `totalMarketValue`. A total of zero
// (rows whose values cancel out) gives zero everywhere and no average,
// rather than a division by zero.
RiskPercentages riskPercentages(const RiskTotals& totals, double totalMarketValue);

}  // namespace kav
