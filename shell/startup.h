// Start-up: the settings, the title (graphics or characters), the traps,
// the printer width and the statement screen.
#pragma once

#include "shell/context.h"

namespace kav {

void runStartup(Context& ctx);

}  // namespace kav
