// The NETWORTH MENU and its dispatch on `netWorthKey`.
#include "networth/net_worth_menu.h"

#include <string>

#include "core/function_keys.h"
#include "core/printer_setup.h"
#include "networth/financial_statement.h"
#include "networth/record_dialogues.h"
#include "records/number_text.h"
#include "terminal/box.h"

namespace kav {

namespace {

constexpr MenuLine kLines[] = {
    menuRow("                     NETWORTH MENU                    "),
    menuSlot(" ACCOUNT NUMBER "),
    menuSeparator(),
    menuRow(" TO SCREEN THE FINANCIAL STATEMENT ---------- PRESS 0 "),
    menuRow(" TO HARD PRINT THE FINANCIAL STATEMENT ------ PRESS 1 "),
    menuEmpty(),
    menuRow(" TO CREATE THE PERSONAL ASSET FILE ---------- PRESS 2 "),
    menuRow(" TO ADD RECORDS TO THE PERSONAL ASSET FILE -- PRESS 3 "),
    menuRow(" TO CHANGE A PERSONAL ASSET RECORD ---------- PRESS 4 "),
    menuRow(" TO DELETE A PERSONAL ASSET RECORD ---------- PRESS 5 "),
    menuEmpty(),
    menuRow(" TO CREATE THE LIABILITY FILE --------------- PRESS 6 "),
    menuRow(" TO ADD RECORDS TO THE LIABILITY FILE ------- PRESS 7 "),
    menuRow(" TO CHANGE A LIABILITY RECORD --------------- PRESS 8 "),
    menuRow(" TO DELETE A LIABILITY RECORD --------------- PRESS 9 "),
    menuEmpty(),
    menuRow(" TO RETURN TO THE MASTER MENU --------------- PRESS P "),
};
constexpr BoxedMenu kMenu{15, 54, kLines};

// `fromTop` false: the menu again under a message that stands where its
// top edge was.
void drawMenu(Context& ctx, bool fromTop) {
  // A number of three digits pushes the name one column further; the row
  // is cut at the box edge rather than breaking the box.
  const std::string account[] = {plainNumberText(ctx.session.accountNumber) + " --  " + ctx.session.accountName};
  if (fromTop)
    drawBoxedMenu(ctx.console, kMenu, account);
  else
    drawBoxedMenuFrom(ctx.console, kMenu, 0, account);
}

// Keys "0" to "9": the statement or a dialogue of one of the two files.
MenuReturn runChoice(Context& ctx, char key) {
  constexpr EditMode kModes[] = {EditMode::Create, EditMode::Add, EditMode::Change, EditMode::Delete};
  switch (key) {
    case '0':
      showFinancialStatement(ctx);
      return MenuReturn::Afresh;
    case '1':
      printerSetup(ctx);
      printFinancialStatement(ctx);
      return MenuReturn::Afresh;
    default:
      if (key <= '5') return editPersonalAssets(ctx, kModes[key - '2']);
      return editLiabilities(ctx, kModes[key - '6']);
  }
}

}  // namespace

Place showNetWorthMenu(Context& ctx) {
  Console& con = ctx.console;
  const FunctionKeyScope keys(con.traps(), KeyContext::NetWorth);
  con.setColours(15, 9, 11);
  ctx.closeAllFiles();
  MenuReturn start = MenuReturn::Afresh;
  for (;;) {
    // The menu is a hub: the printout of the statement before it is a job
    // of its own, ended here rather than when the menu is left.
    if (ctx.endPrintout()) start = MenuReturn::Afresh;
    if (start == MenuReturn::Afresh) {
      con.clear();
      con.blankLines(2);
      ctx.session.netWorthKey = 0;
      loadAccountName(ctx);
      drawMenu(ctx, true);
    } else {
      drawMenu(ctx, false);
    }
    const Key key = con.readMenuKey();
    con.newLine();
    if (key.upperCode() == 'P') {
      con.clear();
      return Place::MasterMenu;
    }
    if (key.code() < '0' || key.code() > '9') {
      con.clear();
      con.printLine("RESPONSE MUST BE FROM 0 TO 9 OR P.");
      con.beep();
      // The menu is drawn on a cleared screen next; the pause lets the
      // message be read first.
      con.pause(2500);
      start = MenuReturn::Afresh;
      continue;
    }
    const char choice = static_cast<char>(key.code());
    ctx.session.netWorthKey = choice;
    con.clear();
    con.newLine();
    start = runChoice(ctx, choice);
  }
}

}  // namespace kav
