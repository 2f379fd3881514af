// The portfolio report on the screen (action code 7): the PORTFOLIO MENU,
// then the listed records with holdings, net amount invested and market
// value, the totals and the gain, and the offer of the risk chart.
#pragma once

#include "core/context.h"
#include "core/places.h"

namespace kav {

// F1 is ignored on the menu and abandons the report after it. Ends at the
// master menu, through the risk chart when the user asks for it.
Place screenPortfolio(Context& ctx);

}  // namespace kav
