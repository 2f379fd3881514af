// Start-up of KAVELTO, once per run.
#include "shell/startup.h"

#include "shell/function_keys.h"
#include "shell/graphics_title.h"
#include "shell/setup_record.h"
#include "shell/statement_screen.h"
#include "shell/text_title.h"

namespace kav {

void runStartup(Context& ctx) {
  ctx.console.clear();
  const SetupRecord setup = readSetup(ctx);
  if (setup.graphicsCapable == '1') {
    showGraphicsTitle(ctx.console);
  } else {
    showTextTitle(ctx.console);
  }
  armIntroductoryLevel(ctx);
  ctx.console.traps().enableAll();
  ctx.printer.setWidth(132);
  showStatementScreen(ctx.console);
}

}  // namespace kav
