// The statement shown after the title: terms of use, no warranty, maker.
#pragma once

#include "terminal/console.h"

namespace kav {

void showStatementScreen(Console& con);

}  // namespace kav
