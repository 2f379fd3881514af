// Start-up of KAVELTO, once per run.
#include "shell/startup.h"

#include <optional>

#include "settings/setup_record.h"
#include "shell/function_keys.h"
#include "shell/graphics_title.h"
#include "shell/statement_screen.h"
#include "shell/text_title.h"

namespace kav {

void runStartup(Context& ctx) {
  ctx.console.clear();
  // Unreadable settings select the text title; start-up still arms the keys
  // and sets the printer, which no later step does, and the failure is
  // reported at its end.
  SetupRecord setup;
  std::optional<FileError> settingsError;
  try {
    setup = readSetup(ctx);
  } catch (const FileError& error) {
    ctx.closeAllFiles();
    ctx.dirs.changeToRoot();
    settingsError = error;
  }
  if (setup.graphicsCapable == '1') {
    showGraphicsTitle(ctx.console);
  } else {
    showTextTitle(ctx.console);
  }
  armIntroductoryLevel(ctx);
  ctx.console.traps().enableAll();
  ctx.printer.setWidth(132);
  showStatementScreen(ctx.console);
  if (settingsError) throw *settingsError;
}

}  // namespace kav
