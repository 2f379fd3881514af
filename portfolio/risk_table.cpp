// The printed table of risk percentages.
#include "portfolio/risk_table.h"

#include "records/format_using.h"

namespace kav {

namespace {
// Prints the percentage of each risk grade, highest first, and the weighted average, from the
// totals gathered while the report listed its rows. The labels are indexed by grade - 1.
constexpr const char* kTableLabels[kRiskGrades] = {
    "1 - EXTREMELY LOW RISK", "2 - VERY LOW RISK", "3 - LOW RISK",          "4 - MODERATE RISK",
    "5 - HIGH RISK",          "6 - VERY HIGH RISK", "7 - EXTREMELY HIGH RISK"};
}  // namespace

void printRiskTable(Context& ctx, const PortfolioTotals& totals) {
  PrinterPort& printer = ctx.printer;
  printer.namePrintout("portfolio-risks");  // the portfolio with its table
  const RiskPercentages p = riskPercentages(totals.risk, totals.marketValue);
  // The paper advance counts on kRiskTableLines, so a line added to or taken from this table must
  // change that constant too. The average is missing when the percentages sum to zero.
  printer.endLine();
  printRow(printer, {{26, "TABLE OF RISK PERCENTAGES"}});
  printRow(printer, {{20, std::string(38, '*')}});
  for (int grade = kRiskGrades; grade >= 1; --grade)
    printRow(printer, {{20, kTableLabels[grade - 1]},
                       {51, formatUsing("###.##", p.percent(grade), Precision::Single) + "%"}});
  if (p.weightedAverageRisk) {
    printer.endLine();
    printRow(printer, {{20, "WEIGHTED AVERAGE PORTFOLIO RISK"},
                       {52, formatUsing("####.#", *p.weightedAverageRisk, Precision::Single)}});
  }
  ctx.console.clear();
  ctx.console.newLine();
}

}  // namespace kav
