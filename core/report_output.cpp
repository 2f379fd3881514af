// Placed lines, screen paging and the paper advance.
#include "core/report_output.h"

namespace kav {

void showLine(Console& con, const Line& line) {
  for (const auto& item : line) con.at(item.column, item.text);
  con.newLine();
}

void printLine(PrinterPort& printer, const Line& line) {
  const PrinterPort::LineHold whole(printer);
  for (const auto& item : line) printer.at(item.column, item.text);
  printer.endLine();
}

void ScreenPager::beforeRecord() {
  const Pause& pause = paused_ ? later_ : first_;
  if (rows_ < pause.after) return;
  con_.waitForEnter(pause.prompt, pause.questionMark);
  paused_ = true;
  rows_ = 0;
}

int paperAdvanceLines(long pageLines, long used, long reserve, long fewest) {
  const long lines = pageLines - used - reserve;
  return lines < fewest ? 0 : static_cast<int>(lines);
}

void paperAdvance(Console& con, PrinterPort& printer, int lines) {
  for (;;) {
    con.newLine();
    con.printLine("TO ADVANCE CONTINUOUS PAPER -- PRESS 1");
    con.print("IF USING SINGLE SHEET PAPER -- PRESS 2");
    const Key key = con.readMenuKey();
    if (key.code() == '1') {
      printer.blankLines(lines);
      break;
    }
    if (key.code() == '2') break;
    con.newLine();
    con.beep();
    con.printLine("ERROR");
  }
  con.newLine();
  con.clear();
}

}  // namespace kav
