// Printer set-up: ESC and the two configured codes go out before a report.
#include "core/printer_setup.h"

#include "settings/setup_record.h"

namespace kav {

void printerSetup(Context& ctx) {
  Console& con = ctx.console;
  con.clear();
  ctx.dirs.changeToRoot();
  con.blankLines(3);
  con.printLine("PUT THE PRINTER ON LINE - SET THE PAPER");
  if (ctx.session.netWorthKey != '1') con.printLine("FOR STOCK OR BOND INVESTMENTS SET PAPER 1/2 INCH TO RIGHT");
  con.newLine();
  con.waitForEnter("          PRESS ENTER WHEN READY");
  con.clear();
  const SetupRecord setup = readSetup(ctx);
  ctx.printer.sendPitchCodes(setup.printerCode1, setup.printerCode2);
  ctx.closeAllFiles();
  if (!ctx.session.accountDirectory.empty()) ctx.dirs.changeInto(ctx.session.accountDirectory);
}

}  // namespace kav
