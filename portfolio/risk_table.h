// The TABLE OF RISK PERCENTAGES on the printer: the printed counterpart of
// the risk chart, offered at the end of the printed portfolio report.
#pragma once

#include "core/context.h"
#include "portfolio/portfolio_rows.h"

namespace kav {

// The lines the table takes on paper at most; the paper advance after the
// report leaves room for them.
inline constexpr int kRiskTableLines = 12;

// Prints the table of the report's totals (12 lines, 10 without a weighted
// average), then clears the screen for the report's paper advance.
void printRiskTable(Context& ctx, const PortfolioTotals& totals);

}  // namespace kav
