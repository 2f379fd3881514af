// The editing, screening and printing menus reached from the master menu.
// A task key sets the action code and leads to exactly one dispatch; any
// other key goes back to the master menu entry without a message.
#pragma once

#include "core/context.h"
#include "core/places.h"

namespace kav {

// Codes 3, 4, 6, 5, 12, 10, 9 for keys 1 to 7; "8" and others go back.
Place runEditingMenu(Context& ctx);
// Codes 1 (an investment) and 7 (the portfolio) on the screen.
Place runScreeningMenu(Context& ctx);
// Codes 1 and 8 on the printer; the printer set-up runs before dispatch.
Place runPrintingMenu(Context& ctx);

}  // namespace kav
