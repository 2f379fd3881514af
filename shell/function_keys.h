// The function-key handlers and which of them each context arms. F1
// abandons to the menu of the level, F2 shows the risk guidance chart at
// the risk-factor prompt, F5 goes back to the commission prompt; the last
// arming wins.
#pragma once

#include "shell/context.h"

namespace kav {

// Thrown by a handler that abandons a prompt inside a dialogue (F2, F5).
// The dialogue catches it in its own loop and asks again from the step the
// key names; it never reaches the hub loop.
struct AbandonPrompt {
  int key;
};

// Before an account is open: F1 to the introductory menu, F4 does nothing.
void armIntroductoryLevel(Context& ctx);
// The rename-or-void screen: F1 and F4 do nothing.
void armRenameOrVoid(Context& ctx);
// Inside an account: F1 to the master menu entry, F4 the file-name list.
void armAccountLevel(Context& ctx);

// F2 at the risk-factor prompt: the chart, then AbandonPrompt{2}.
void armGuidanceChart(Context& ctx);
// F5 at the earnings prompts: AbandonPrompt{5}.
void armBackToCommission(Context& ctx);
// F2 and F5 lose their handlers once their prompt is done.
void disarmPromptKeys(Context& ctx);

}  // namespace kav
