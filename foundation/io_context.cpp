// The end of a printout, shared by both programs' menus.
#include "foundation/io_context.h"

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

}  // namespace kav
