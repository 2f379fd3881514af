// The account master menu. Its choices set an action code and go through
// the dispatcher, or open one of the three sub-menus.
#include "shell/master_menu.h"

#include <string>
#include <string_view>

#include "shell/accounts.h"
#include "shell/dispatch.h"
#include "shell/function_keys.h"
#include "shell/sub_menus.h"
#include "terminal/box.h"

namespace kav {

namespace {

constexpr MenuLine kLines[] = {
    menuRow("                   ACCOUNT MASTER MENU                   "),
    menuSeparator(),
    menuSlot("  ACCOUNT NAME  -  "),
    menuSeparator(),
    menuRow("  TO RETURN TO INTRODUCTORY MENU -------------- PRESS 0  "),
    menuRow("  TO CREATE AN INVESTMENT FILE IN THE ACCOUNT - PRESS 1  "),
    menuEmpty(),
    menuRow("  TO UPDATE AN INVESTMENT TO THE PORTFOLIO ---- PRESS 2  "),
    menuRow("  TO EDIT FILES(ADD TO, CHANGE, DELETE, ERASE)- PRESS 3  "),
    menuEmpty(),
    menuRow("  TO VIEW FILES (SCREENING MENU) -------------- PRESS 4  "),
    menuRow("  TO HARD PRINT FILES (PRINTING MENU) --------- PRESS 5  "),
    menuEmpty(),
    menuRow("  TO COMPUTE THE INTERNAL RATE OF RETURN ------ PRESS 6  "),
    menuRow("  FOR NET WORTH MENU (CREATE,EDIT,PRINT ETC.) - PRESS 7  "),
};
constexpr BoxedMenu kMenu{12, 57, kLines};

void drawMenu(Context& ctx) {
  Console& con = ctx.console;
  con.blankLines(2);
  const std::string name[] = {ctx.session.accountName};
  drawBoxedMenu(con, kMenu, name);
  ctx.session.reportLineCount = 0;
  ctx.session.masterChoice = 0;
  armAccountLevel(ctx);
}

// An account that cannot be re-entered (its directory gone, the registry
// unreadable) is left for the introductory menu, never retried here.
Place accountUnavailable(Context& ctx, const FileError& error) {
  resetSession(ctx);
  // Outside the account now: F1 must not lead back into it.
  armIntroductoryLevel(ctx);
  ctx.console.clear();
  return tellAndReturnToIntroductoryMenu(ctx, {"THE ACCOUNT CAN NOT BE OPENED:", upperCase(error.what())});
}

}  // namespace

Place runMasterMenu(Context& ctx) {
  Console& con = ctx.console;
  ctx.session.reRecordChoice = '0';
  ctx.closeAllFiles();
  try {
    loadAccountName(ctx);
  } catch (const FileError& error) {
    return accountUnavailable(ctx, error);
  }

  char key = 0;
  for (;;) {
    drawMenu(ctx);
    con.locate(20, 42);
    key = static_cast<char>(con.readMenuKey().code());
    if (key >= '0' && key <= '7') break;
    con.beep();
    con.clear();
    con.newLine();
    con.waitForEnter("ENTRY ERROR - PRESS ENTER");
    con.clear();
  }

  ctx.session.masterChoice = key;
  con.clear();
  switch (key) {
    case '0':
      resetSession(ctx);
      return Place::IntroductoryMenu;
    case '1': ctx.session.actionCode = 2; break;
    case '2': ctx.session.actionCode = 9; break;
    case '3': return runEditingMenu(ctx);
    case '4': return runScreeningMenu(ctx);
    case '5': return runPrintingMenu(ctx);
    case '6': ctx.session.actionCode = 11; break;
    default:  // '7'
      return Place::NetWorthMenu;
  }
  return dispatchAction(ctx);
}

}  // namespace kav
