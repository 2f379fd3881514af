// The three sub-menus of the master menu.
#include "shell/sub_menus.h"

#include <string_view>

#include "core/printer_setup.h"
#include "shell/dispatch.h"
#include "terminal/box.h"

namespace kav {

namespace {

// Draws one of three boxed menus from constant tables, reads a single key and turns it into an
// action code in ctx.session, which must be set before dispatchAction is called; what that returns
// is the next Place. A key without a task skips both steps and yields Place::MasterMenu. The row
// texts and the key tests are tied only by hand, so a renumbered row needs its test or code
// changed with it.
constexpr MenuLine kEditingLines[] = {
    menuRowAt(34, "EDITING MENU"),
    menuSeparator(),
    menuRow(" TO ADD RECORDS TO AN INVESTMENT ---------------- PRESS 1 "),
    menuRow(" TO CHANGE AN INVESTMENT DATA RECORD ------------ PRESS 2 "),
    menuRow(" TO CHANGE AN INVESTMENT HEADER FILE ------------ PRESS 3 "),
    menuEmpty(),
    menuRow(" TO DELETE A RECORD FROM AN INVESTMENT ---------- PRESS 4 "),
    menuRow(" TO ERASE AN INVESTMENT & REMOVE FROM PORTFOLIO - PRESS 5 "),
    menuRow(" TO ERASE AN INVESTMENT FROM THE PORTFOLIO ONLY - PRESS 6 "),
    menuEmpty(),
    menuRow(" TO UPDATE INVESTMENT PRICE IN PORTFOLIO -------- PRESS 7 "),
    menuEmpty(),
    menuRow(" TO RETURN TO MASTER MENU ----------------------- PRESS 8 "),
};
constexpr BoxedMenu kEditingMenu{9, 58, kEditingLines};

constexpr MenuLine kScreeningLines[] = {
    menuRow("               SCREENING MENU"),
    menuSeparator(),
    menuRow("  TO SCREEN AN INVESTMENT FILE --- PRESS 1"),
    menuRow("  TO SCREEN THE PORTFOLIO -------- PRESS 2"),
    menuRow("  TO RETURN TO THE MASTER MENU --- PRESS 3"),
};
constexpr BoxedMenu kScreeningMenu{16, 44, kScreeningLines};

constexpr MenuLine kPrintingLines[] = {
    menuRow("                PRINTING MENU"),
    menuSeparator(),
    menuRow(" TO HARD PRINT AN INVESTMENT FILE -- PRESS 1 "),
    menuRow(" TO HARD PRINT THE PORTFOLIO ------- PRESS 2 "),
    menuRow(" TO RETURN TO THE MASTER MENU ------ PRESS 3 "),
};
constexpr BoxedMenu kPrintingMenu{16, 45, kPrintingLines};

// Editing-menu keys "1" to "7" and their action codes.
constexpr int kEditingCodes[] = {3, 4, 6, 5, 12, 10, 9};

char readKey(Console& con) { return static_cast<char>(con.readMenuKey().code()); }

}  // namespace

Place runEditingMenu(Context& ctx) {
  Console& con = ctx.console;
  con.blankLines(3);
  drawBoxedMenu(con, kEditingMenu);
  const char key = readKey(con);
  con.clear();
  // This test must come before the lookup, because key - '1' indexes a table of seven: '3' gives
  // index 2 and code 6, while '8' would give index 7, past the end.
  if (key < '1' || key > '7') return Place::MasterMenu;
  ctx.session.actionCode = kEditingCodes[key - '1'];
  return dispatchAction(ctx);
}

Place runScreeningMenu(Context& ctx) {
  Console& con = ctx.console;
  con.blankLines(3);
  drawBoxedMenu(con, kScreeningMenu);
  const char key = readKey(con);
  con.clear();
  if (key == '1') {
    ctx.session.actionCode = 1;
  } else if (key == '2') {
    ctx.session.actionCode = 7;
  } else {
    return Place::MasterMenu;
  }
  return dispatchAction(ctx);
}

Place runPrintingMenu(Context& ctx) {
  Console& con = ctx.console;
  con.blankLines(3);
  drawBoxedMenu(con, kPrintingMenu);
  const char key = readKey(con);
  if (key == '1') {
    // The same code as key 1 of the screening menu; the difference lies in the printer set-up that
    // runs first.
    ctx.session.actionCode = 1;
  } else if (key == '2') {
    ctx.session.actionCode = 8;
  } else {
    con.clear();
    return Place::MasterMenu;
  }
  // Placed after the key test, so going back to the master menu does not run the set-up. The
  // screen is cleared only afterwards, so the menu is still there when the set-up starts.
  printerSetup(ctx);
  con.clear();
  return dispatchAction(ctx);
}

}  // namespace kav
