// Which portfolio records a portfolio report lists, and what it adds up:
// the row filter both report forms apply in the same order (with one rule
// of its own each), and the totals with the risk sums of the listed rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/report_output.h"
#include "portfolio/portfolio_file.h"
#include "portfolio/portfolio_menu.h"
#include "portfolio/risk_percentages.h"

namespace kav {

// Its texts are the record's: valid as long as the record, or the bytes of
// the view, it was made from.
struct PortfolioRow {
  long number = 0;  // the record number, shown in the first column
  std::string_view issueName;
  std::string_view fileName;
  double holdings = 0;
  std::string_view unitLabel;  // "SH" for stocks and bonds, "$$" otherwise
  double netInvested = 0;
  double marketValue = 0;
  std::string_view riskFactor;

  bool operator==(const PortfolioRow&) const = default;
};

// The record as a listed row, or nothing when the report skips it. The
// screen leaves out names beginning with "9" and zero holdings; the printer
// leaves out cleared records (names beginning with a blank).
std::optional<PortfolioRow> listedRow(long number, const PortfolioRecord& record, ReportForm form,
                                      const PortfolioSelection& selection);
// The same for a record looked at where it lies, as the reports read it.
std::optional<PortfolioRow> listedRow(long number, const PortfolioView& record, ReportForm form,
                                      const PortfolioSelection& selection);

// What a report adds up over its listed rows; zero when it starts.
struct PortfolioTotals {
  double netInvested = 0;
  double marketValue = 0;
  bool anyRowListed = false;
  RiskTotals risk;

  void add(const PortfolioRow& row);
  double gain() const { return marketValue - netInvested; }
  // The percentage gain of the selection, when it has one: stocks or bonds
  // only, with a positive net amount invested.
  std::optional<double> percentageGain(const PortfolioSelection& selection) const;
};

// The lines of the report, each in the columns of its form; an empty line
// is a blank line. The title ends with the blank line before the headings.
std::vector<Line> portfolioTitleLines(ReportForm form, std::string_view title, const std::string& today,
                                      double accountNumber, const std::string& accountName);
std::vector<Line> portfolioHeadingLines(ReportForm form);
// A row for every record listed: made with no allocation, and shown and
// printed with showRow and printRow.
RowItems portfolioRowLine(ReportForm form, const PortfolioRow& row);
// The rule under the last row.
Line portfolioTotalsRule(ReportForm form);
std::vector<Line> portfolioTotalLines(ReportForm form, const PortfolioTotals& totals,
                                      const PortfolioSelection& selection);

}  // namespace kav
