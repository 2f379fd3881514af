// The three sub-menus of the master menu.
#include "shell/sub_menus.h"

#include <string_view>

#include "foundation/box.h"
#include "shell/dispatch.h"
#include "core/printer_setup.h"

namespace kav {

namespace {

constexpr std::string_view kEditingRows[] = {
    " TO ADD RECORDS TO AN INVESTMENT ---------------- PRESS 1 ",
    " TO CHANGE AN INVESTMENT DATA RECORD ------------ PRESS 2 ",
    " TO CHANGE AN INVESTMENT HEADER FILE ------------ PRESS 3 ",
    "",
    " TO DELETE A RECORD FROM AN INVESTMENT ---------- PRESS 4 ",
    " TO ERASE AN INVESTMENT & REMOVE FROM PORTFOLIO - PRESS 5 ",
    " TO ERASE AN INVESTMENT FROM THE PORTFOLIO ONLY - PRESS 6 ",
    "",
    " TO UPDATE INVESTMENT PRICE IN PORTFOLIO -------- PRESS 7 ",
    "",
    " TO RETURN TO MASTER MENU ----------------------- PRESS 8 ",
};

// Editing-menu keys "1" to "7" and their action codes.
constexpr int kEditingCodes[] = {3, 4, 6, 5, 12, 10, 9};

char readKey(Console& con) { return static_cast<char>(con.readMenuKey().code()); }

}  // namespace

Place runEditingMenu(Context& ctx) {
  Console& con = ctx.console;
  con.blankLines(3);
  Box box(con, 9, 58);
  box.top();
  box.rowAt(34, "EDITING MENU");
  box.separator();
  for (std::string_view row : kEditingRows) box.row(row);
  box.bottom();
  const char key = readKey(con);
  con.clear();
  if (key < '1' || key > '7') return Place::MasterMenu;
  ctx.session.actionCode = kEditingCodes[key - '1'];
  return dispatchAction(ctx);
}

Place runScreeningMenu(Context& ctx) {
  Console& con = ctx.console;
  con.blankLines(3);
  Box box(con, 16, 44);
  box.top();
  box.row("               SCREENING MENU");
  box.separator();
  box.row("  TO SCREEN AN INVESTMENT FILE --- PRESS 1");
  box.row("  TO SCREEN THE PORTFOLIO -------- PRESS 2");
  box.row("  TO RETURN TO THE MASTER MENU --- PRESS 3");
  box.bottom();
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
  Box box(con, 16, 45);
  box.top();
  box.row("                PRINTING MENU");
  box.separator();
  box.row(" TO HARD PRINT AN INVESTMENT FILE -- PRESS 1 ");
  box.row(" TO HARD PRINT THE PORTFOLIO ------- PRESS 2 ");
  box.row(" TO RETURN TO THE MASTER MENU ------ PRESS 3 ");
  box.bottom();
  const char key = readKey(con);
  if (key == '1') {
    ctx.session.actionCode = 1;
  } else if (key == '2') {
    ctx.session.actionCode = 8;
  } else {
    con.clear();
    return Place::MasterMenu;
  }
  printerSetup(ctx);
  con.clear();
  return dispatchAction(ctx);
}

}  // namespace kav
