// Start-up: the settings, the title (graphics or characters), the traps,
// the printer width and the statement screen.
#pragma once

#include "core/context.h"

namespace kav {

void runStartup(Context& ctx);

}  // namespace kav
