// The account master menu: the hub of an open account.
#pragma once

#include "core/context.h"
#include "core/places.h"

namespace kav {

// The master menu entry: resets the sections' transient flags, closes all
// files, re-enters the account, then draws the menu until a choice is
// made and runs it. Returns where the program goes next.
Place runMasterMenu(Context& ctx);

}  // namespace kav
