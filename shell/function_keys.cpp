// Function-key handlers by context.
#include "shell/function_keys.h"

#include "core/places.h"

namespace kav {

namespace {
void doNothing() {}
}  // namespace

void armIntroductoryLevel(Context& ctx) {
  KeyTraps& traps = ctx.console.traps();
  traps.arm(1, [] { throw JumpTo{Place::IntroductoryMenu}; });
  traps.arm(4, doNothing);
}

void armRenameOrVoid(Context& ctx) {
  KeyTraps& traps = ctx.console.traps();
  traps.arm(1, doNothing);
  traps.arm(4, doNothing);
}

void armAccountLevel(Context& ctx) {
  KeyTraps& traps = ctx.console.traps();
  traps.arm(1, [] { throw JumpTo{Place::MasterMenu}; });
  // F4 will show the account's investment file names; until that list
  // exists it does nothing here, as it does outside an account.
  traps.arm(4, doNothing);
}

}  // namespace kav
