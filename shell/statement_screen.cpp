// The statement screen, yellow on black.
#include "shell/statement_screen.h"

#include <string_view>

namespace kav {

namespace {
// Switches to yellow on black, writes a fixed table of text lines under a heading and holds the
// screen until the prompt is answered. The loop takes its length from the table, so lines can be
// added or dropped there alone.
constexpr std::string_view kStatement[] = {
    "THIS PROGRAM IS COPYRIGHTED MATERIAL. YOU MAY USE IT ON ANY NUMBER OF",
    "COMPUTERS AND MAKE COPIES FOR YOURSELF AND FOR OTHERS, PROVIDED THAT",
    "EVERY COPY IS COMPLETE AND UNCHANGED, CARRIES THIS STATEMENT AND IS",
    "NOT SOLD FOR MORE THAN THE COST OF MAKING IT.",
    "",
    "THE PROGRAM IS PROVIDED AS IT IS, WITHOUT WARRANTY OF ANY KIND. THE",
    "MAKER IS NOT LIABLE FOR ANY LOSS OR DAMAGE THAT ARISES FROM ITS USE,",
    "INCLUDING LOST DATA AND DECISIONS TAKEN ON ITS FIGURES. CHECK EVERY",
    "FIGURE BEFORE YOU RELY ON IT.",
    "",
    "ORVO SOFTWARE CONCEPTS",
    "POST OFFICE BOX 2100",
    "FAIRVIEW",
};
}  // namespace

void showStatementScreen(Console& con) {
  con.setColours(14, 0, 7);
  con.clear();
  con.newLine();
  con.at(32, "STATEMENT");
  con.newLine();
  for (std::string_view line : kStatement) {
    // An empty entry skips the indent and the print but still ends its line, which makes the gap
    // between paragraphs.
    if (!line.empty()) {
      con.blanks(6);
      con.print(line);
    }
    con.newLine();
  }
  con.newLine();
  // The false leaves out the "? " that askText adds by default; the answer is dropped.
  con.askText("      TO CONTINUE PRESS ENTER.", false);
}

}  // namespace kav
