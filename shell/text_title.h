// The title built from characters, for installations without graphics.
#pragma once

#include "terminal/console.h"

namespace kav {

// Draws the title and waits for Enter (whatever is typed is ignored).
void showTextTitle(Console& con);

}  // namespace kav
