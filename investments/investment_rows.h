// The lines of the investment report, for the screen and the paper alike:
// the header block, the headings, a row and the totals with the valuation,
// each in the columns of its form. Unit types (stocks, bonds) and dollar
// types (fixed, appreciable) have their own headings, rows and totals; on
// paper the dollar lines also start three columns further in.
#pragma once

#include <string>
#include <vector>

#include "core/report_output.h"
#include "investments/investment_valuation.h"

namespace kav {

// The issue, owner, risk factor and comments; on paper the first line
// heads every later page too.
std::vector<Line> investmentHeaderLines(ReportForm form, bool units, const std::string& today,
                                        const InvestmentHeader& header, const std::string& fileName);
// On paper the first line gives way to the page line on later pages.
std::vector<Line> investmentHeadingLines(ReportForm form, bool units);
// The first heading line of a later printed page, after its page number.
Line investmentPageLine(bool units, long page);

RowItems unitRowLine(ReportForm form, const UnitRow& row);
RowItems dollarRowLine(ReportForm form, const DollarRow& row);

// The rule under the rows, the totals and the valuation block; an empty
// line is a blank line.
std::vector<Line> unitTotalLines(ReportForm form, const UnitValuationResult& v);
std::vector<Line> dollarTotalLines(ReportForm form, const DollarValuationResult& v);

}  // namespace kav
