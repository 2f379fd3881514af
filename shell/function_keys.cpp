// Function-key handlers by context.
#include "shell/function_keys.h"

#include "core/places.h"
#include "shell/file_name_lists.h"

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
  traps.arm(4, [&ctx] { showFileNameLists(ctx); });
}

}  // namespace kav
