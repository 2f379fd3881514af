// The end of a printout, shared by both programs' menus.
#include "io/io_context.h"

#include <algorithm>

namespace kav {

bool IoContext::endPrintout() {
  const PrintoutProblem problem = printer.endPrintout();
  if (problem.empty()) return false;
  console.clear();
  console.beep();
  console.newLine();
  for (const std::string& line : problem) console.printLine(line);
  console.newLine();
  console.askText("PRESS ENTER");
  console.clear();
  return true;
}

void IoContext::showPrinterWait(bool waiting) {
  const Screen& screen = console.screen();
  if (waiting == (notice_.row != 0)) return;
  if (waiting) {
    notice_.cursorRow = screen.row();
    notice_.cursorColumn = screen.column();
    // Below a line already begun, as the next message would be.
    notice_.row = notice_.cursorColumn == 1 ? notice_.cursorRow : std::min(notice_.cursorRow + 1, Screen::kRows);
    console.locate(notice_.row, 1);
    console.print(kPrinterWait);
  } else {
    console.locate(notice_.row, 1);
    console.blanks(static_cast<int>(kPrinterWait.size()));
    notice_.row = 0;
  }
  console.locate(notice_.cursorRow, std::min(notice_.cursorColumn, screen.columns()));
  console.showNow();
}

}  // namespace kav
