// Action dispatch: the menus set `actionCode`, this sends the program to
// the handler that owns the code.
#pragma once

#include "core/context.h"
#include "core/places.h"

namespace kav {

// Runs the handler of ctx.session.actionCode and returns where the program
// goes next (the master menu entry unless the handler says otherwise).
Place dispatchAction(Context& ctx);

}  // namespace kav
