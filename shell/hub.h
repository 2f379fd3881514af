// The program loop of KAVELTO: start-up, then one hub after another until
// the user leaves. Abandoning jumps and file failures are caught here only.
#pragma once

#include <filesystem>
#include <optional>

#include "core/context.h"
#include "core/places.h"

namespace kav {

struct ProgramEnd {
  int status = 0;
  // A program to start once the terminal is restored (LOANPLAN).
  std::optional<std::filesystem::path> execAfter;
};

ProgramEnd runKavelto(Context& ctx);

// Runs one hub and returns where the program goes next.
Place runPlace(Context& ctx, Place place);

// The menu of the current level: the master menu inside an account, the
// introductory menu otherwise.
Place levelMenu(const Context& ctx);

}  // namespace kav
