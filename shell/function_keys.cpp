// Function-key handlers by context.
#include "shell/function_keys.h"

#include "shell/places.h"
#include "shell/risk_guidance_chart.h"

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

void armGuidanceChart(Context& ctx) {
  Console& con = ctx.console;
  con.traps().arm(2, [&con] {
    showRiskGuidanceChart(con);
    throw AbandonPrompt{2};
  });
}

void armBackToCommission(Context& ctx) {
  ctx.console.traps().arm(5, [] { throw AbandonPrompt{5}; });
}

void disarmPromptKeys(Context& ctx) {
  ctx.console.traps().disarm(2);
  ctx.console.traps().disarm(5);
}

}  // namespace kav
