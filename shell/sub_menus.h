// The editing, screening and printing menus reached from the master menu.
// A task key sets the action code and leads to exactly one dispatch; any
// other key goes back to the master menu entry without a message.
#pragma once

#include "shell/context.h"
#include "shell/places.h"

namespace kav {

Place runEditingMenu(Context& ctx);
Place runScreeningMenu(Context& ctx);
// Runs the printer set-up before dispatching a printed report.
Place runPrintingMenu(Context& ctx);

}  // namespace kav
