// The personal financial statement: personal assets, the investments of
// the portfolio and the liabilities, each asset at the lower of cost or
// market and at market, ending in net worth. Nothing is written.
#pragma once

#include "core/context.h"

namespace kav {

// On the screen: the three lists with their pauses, then the summary box
// and a prompt; the NETWORTH MENU follows.
void showFinancialStatement(Context& ctx);

// On the printer (set-up done), continuous paper with page breaks made of
// blank lines; the screen shows three blank lines meanwhile. Each printout
// counts its lines afresh.
void printFinancialStatement(Context& ctx);

}  // namespace kav
