// F4 inside an account: the menu of file-name lists by investment type and
// the list built from the portfolio file, then back to where the user was.
#pragma once

#include "core/context.h"

namespace kav {

// The F4 handler. Never returns normally: it ends at the innermost return
// point that takes F4 (the file-name question, the rate-of-return file
// question), else at the master menu entry or, by the user's choice, at
// the introductory menu (JumpTo). A creation in progress is undone on
// the way (its guard).
void showFileNameLists(Context& ctx);

}  // namespace kav
