// The character title: a pyramid of slashes over a box with the program's
// name, on the default colours.
#include "shell/text_title.h"

#include "terminal/box.h"

namespace kav {

void showTextTitle(Console& con) {
  Screen& screen = con.screen();
  screen.setMode(ScreenMode::Text);
  con.clear();
  con.blankLines(4);
  con.at(39, "/");
  con.at(40, "\\");
  con.newLine();
  for (int i = 1; i <= 8; ++i) {
    con.at(39 - 2 * i, "/");
    con.at(40 + 2 * i, "\\");
    con.newLine();
  }
  Box box(con, 22, 34);
  box.top();
  box.row("  A PORTFOLIO MANAGEMENT PROGRAM");
  box.rowAt(39, "BY");
  box.row("     ORVO SOFTWARE CONCEPTS");
  box.bottom();
  con.locate(11, 37);
  con.print("KAVELTO");
  con.locate(12, 35);
  con.print("VERSION 2.1");
  con.locate(19, 22);
  con.print("** MANAGE YOUR INVESTMENT PYRAMID **");
  con.newLine();
  con.newLine();
  con.blanks(21);
  con.askText("PRESS ENTER");
}

}  // namespace kav
