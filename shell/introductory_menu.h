// The introductory menu: the outer hub of KAVELTO.
#pragma once

#include "shell/context.h"
#include "shell/places.h"

namespace kav {

Place runIntroductoryMenu(Context& ctx);

}  // namespace kav
