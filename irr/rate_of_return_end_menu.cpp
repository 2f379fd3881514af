// The end menu prints below whatever the run left on the screen.
#include "irr/rate_of_return_end_menu.h"

#include "core/function_keys.h"
#include "irr/rate_of_return.h"

namespace kav {

namespace {

Place endMenuChoice(Context& ctx) {
  Console& con = ctx.console;
  for (;;) {
    con.blankLines(3);
    con.at(15, "FOR ANOTHER YIELDMAP RUN ------------ PRESS 1");
    con.newLine();
    con.at(15, "TO RETURN TO INTRODUCTORY MENU ------ PRESS 2");
    const auto key = con.readMenuKey().code();
    if (key == '1') {
      con.clear();
      return Place::RateOfReturn;
    }
    if (key == '2') {
      con.clear();
      ctx.closeAllFiles();
      return Place::IntroductoryMenu;
    }
    con.clear();
    con.beep();
    con.blankLines(2);
    con.at(10, "RESPONSE MUST BE 1 OR 2 - TRY AGAIN.");
    con.newLine();
    con.blankLines(2);
  }
}

}  // namespace

Place runRateOfReturnEndMenu(Context& ctx) {
  Console& con = ctx.console;
  {
    const FunctionKeyScope keys(con.traps(), KeyContext::RateOfReturn);
    // The F4 list returns to the file question of a run.
    const ReturnPoint fileQuestion(con.returnPoints(), {4});
    try {
      return endMenuChoice(ctx);
    } catch (const ReturnTo& to) {
      if (!fileQuestion.owns(to)) throw;
    }
  }
  ctx.closeAllFiles();
  con.clear();
  return runRateOfReturnFromFileQuestion(ctx);
}

}  // namespace kav
