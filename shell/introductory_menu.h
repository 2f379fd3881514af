// The introductory menu: the outer hub of KAVELTO, and the hand-over to
// LOANPLAN.
#pragma once

#include <filesystem>
#include <optional>

#include "core/context.h"
#include "core/places.h"

namespace kav {

// Shows the menu until a choice is made; runs the account operations and
// returns where the program goes next.
Place runIntroductoryMenu(Context& ctx);

// The LOANPLAN program in the data root when it can be started; otherwise
// the user is told so and there is none.
std::optional<std::filesystem::path> loanplanProgram(Context& ctx);

}  // namespace kav
