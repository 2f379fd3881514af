// The function keys of the levels of the program, armed from the table of
// core/function_keys.h. The last arming wins.
#pragma once

#include "core/context.h"

namespace kav {

// Before an account is open: F1 to the introductory menu, F4 does nothing.
void armIntroductoryLevel(Context& ctx);
// The rename-or-void screen: F1 and F4 do nothing.
void armRenameOrVoid(Context& ctx);
// Inside an account: F1 to the master menu entry, F4 the file-name list.
void armAccountLevel(Context& ctx);

}  // namespace kav
