// Risk totals and percentages, each step rounded to single precision the way
// the stored figures are, so sums and averages come out as the chart and the
// table of the original show them.
#include "portfolio/risk_percentages.h"

#include "records/mbf.h"

namespace kav {

int riskGrade(std::string_view riskFactor) {
  if (riskFactor.empty()) return 0;
  const char first = riskFactor.front();
  return first >= '1' && first <= '7' ? first - '0' : 0;
}

void RiskTotals::accumulateRisk(std::string_view riskFactor, double marketValue) {
  const int grade = riskGrade(riskFactor);
  if (grade == 0) return;
  double& total = totals_[grade - 1];
  total = toSingle(total + marketValue);
}

RiskPercentages riskPercentages(const RiskTotals& totals, double totalMarketValue) {
  RiskPercentages out;
  if (totalMarketValue == 0) return out;
  double weighted = 0;
  for (int grade = 1; grade <= kRiskGrades; ++grade) {
    const double percent = toSingle(totals.total(grade) / totalMarketValue * 100);
    out.riskPercent[grade - 1] = percent;
    out.sum = toSingle(out.sum + percent);
    weighted = toSingle(weighted + toSingle(grade * percent));
  }
  if (out.sum != 0) out.weightedAverageRisk = toSingle(weighted / out.sum);
  return out;
}

}  // namespace kav
