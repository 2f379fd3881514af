// F4 inside an account: the menu of file-name lists by investment type and
// the list built from the portfolio file, then back to where the user was.
#pragma once

#include "core/context.h"

namespace kav {

// The F4 handler. Never returns normally: it ends at the file-name question
// that was being asked (AskAgain), at the rate-of-return section's file
// question (AskAgain), at the master menu entry or, by the user's choice,
// at the introductory menu (JumpTo). A creation in progress is abandoned
// first.
void showFileNameLists(Context& ctx);

}  // namespace kav
