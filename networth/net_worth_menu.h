// The NETWORTH MENU, the hub of the net-worth section: the financial
// statement on the screen or paper, and the dialogues on the personal
// asset and liability files. Every operation comes back to it; F1 anywhere
// in the section starts it again.
#pragma once


#include "core/context.h"
#include "core/places.h"

namespace kav {

// Runs the menu until key P, then returns the master menu. While it runs
// F1 jumps to Place::NetWorthMenu; F4 keeps the arming it had.
Place showNetWorthMenu(Context& ctx);

}  // namespace kav
