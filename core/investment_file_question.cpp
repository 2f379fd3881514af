// The file-name question and the header opening shared by the investment,
// portfolio and rate-of-return operations.
#include "core/investment_file_question.h"

#include "core/places.h"

namespace kav {

// Asks for a header file name until checkInvestmentFileName accepts one, then reads that header
// for the operation. An improper answer only repeats the question, while a missing header ends the
// operation with a jump to the master menu. Running out of file numbers is reported with a plain
// return, so the caller decides what follows.
SelectedFile selectInvestmentFile(Context& ctx, FileQuestion question) {
  Console& con = ctx.console;
  const char* text = question == FileQuestion::ReRecord
                         ? "WHAT FILE DO YOU WANT TO RE-RECORD TO THE PORTFOLIO FILE"
                         : "WHAT INVESTMENT FILE DO YOU WANT";
  // The F4 list comes back to the question's start while it is open.
  ReturnPoint asking(con.returnPoints(), {4});
  return asking.loop(
      [&]() -> SelectedFile {
        for (;;) {
          con.blankLines(3);
          con.at(10, "** Press F4 & ENTER  if you need the list of file names **.");
          con.newLine();
          con.blankLines(2);
          if (const auto name = checkInvestmentFileName(con.askText(text, true))) {
            con.clear();
            // The type is taken from the checked name, not the raw answer: "s12" has become "S12"
            // by now, and investmentTypeOf throws for a lower-case letter.
            return {*name, investmentTypeOf(*name)};
          }
          con.clear();
          con.newLine();
          con.beep();
          con.at(20, "IMPROPER FILE NAME - TRY AGAIN.");
          con.newLine();
        }
      },
      [] {});
}

InvestmentHeader openInvestmentHeader(Context& ctx, std::string_view headerName) {
  if (auto header = readInvestmentHeader(ctx, headerName)) return *header;
  Console& con = ctx.console;
  ctx.closeAllFiles();
  con.beep();
  con.clear();
  con.newLine();
  con.waitForEnter("FILE DOES NOT EXIST - PRESS ENTER", true);
  throw JumpTo{Place::MasterMenu};
}

void reportAllFileNumbersUsed(Context& ctx) {
  Console& con = ctx.console;
  con.clear();
  // No JumpTo is thrown here, so the hub loop's closing of files cannot be relied on.
  ctx.closeAllFiles();
  con.beep();
  con.waitForEnter("ALL AVAILABLE FILE NAMES USED-PRESS ENTER", true);
}

}  // namespace kav
