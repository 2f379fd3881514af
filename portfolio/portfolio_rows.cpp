// The row filter of the portfolio reports and their totals.
#include "portfolio/portfolio_rows.h"

#include "foundation/mbf.h"

namespace kav {

namespace {

// A holding that shows as zero under the reports' two decimals is not
// listed: the bound is the single-precision 0.01 the stored figures are
// compared with.
bool negligible(double holdings) {
  const double bound = toSingle(0.01);
  return holdings >= -bound && holdings <= bound;
}

}  // namespace

std::optional<PortfolioRow> listedRow(long number, const PortfolioRecord& record, Destination form,
                                      const PortfolioSelection& selection) {
  double holdings = record.holdings;
  // A stock or bond never given a price has no value to report.
  if (record.unitType() && record.marketPrice == 0) holdings = 0;
  const char first = record.issueName.empty() ? ' ' : record.issueName.front();
  if (form == Destination::Screen && (first == '9' || holdings == 0)) return std::nullopt;
  if (form == Destination::Printer && first == ' ') return std::nullopt;
  if (negligible(holdings)) return std::nullopt;
  const double marketValue = holdings * record.valuationPrice;
  if (record.fileLetterCode == kAppreciableLetterCode && marketValue == 0) return std::nullopt;
  if (!selection.lists(record.fileLetterCode)) return std::nullopt;

  PortfolioRow row;
  row.number = number;
  row.issueName = record.issueName;
  row.fileName = record.fileName;
  row.holdings = holdings;
  row.unitLabel = record.unitType() ? "SH" : "$$";
  row.netInvested = record.netInvested;
  row.marketValue = marketValue;
  row.riskFactor = record.riskFactor;
  return row;
}

void PortfolioTotals::add(const PortfolioRow& row) {
  netInvested += row.netInvested;
  marketValue += row.marketValue;
  anyRowListed = true;
  risk.accumulateRisk(row.riskFactor, row.marketValue);
}

std::optional<double> PortfolioTotals::percentageGain(const PortfolioSelection& selection) const {
  if (!selection.showsPercentageGain() || !(netInvested > 0)) return std::nullopt;
  return marketValue / netInvested * 100 - 100;
}

}  // namespace kav
