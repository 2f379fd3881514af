// The portfolio report on the printer (action code 8, after the printer
// set-up of the printing menu): the PORTFOLIO MENU, the listed records with
// the percentage increase of each stock and bond, page breaks made of blank
// lines, the totals and the gain, the offer of the table of risks and the
// paper advance.
#pragma once

#include "core/context.h"
#include "core/places.h"

namespace kav {

// F1 is ignored from the menu to the end of the paper advance. Ends at the
// master menu.
Place printPortfolio(Context& ctx);

// Blank lines the paper advance feeds after `rowsOnLastPage` rows on the
// report's last page: the rest of its 66 lines, less the table of risks
// when it was printed; none when nothing is left.
int portfolioPaperAdvanceLines(long rowsOnLastPage, bool riskTablePrinted);

}  // namespace kav
