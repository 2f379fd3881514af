// The file-name question every investment operation starts with, and the
// opening of the header it names with the failure messages the operations
// share.
#pragma once

#include <string>

#include "core/context.h"
#include "core/investment_files.h"

namespace kav {

struct SelectedFile {
  std::string name;  // header file name, first letter upper case
  InvestmentType type = InvestmentType::Stock;
};

enum class FileQuestion {
  Investment,  // "WHAT INVESTMENT FILE DO YOU WANT"
  ReRecord,    // the wording of re-recording to the portfolio
};

// Asks for a header file name until a proper one is given. A return point
// for F4 while it asks: the list returns to the question's start. Clears
// the screen on success.
SelectedFile selectInvestmentFile(Context& ctx, FileQuestion question = FileQuestion::Investment);

// readInvestmentHeader; a missing header tells the user "FILE DOES NOT
// EXIST - PRESS ENTER" and abandons the operation to the master menu
// (throws JumpTo).
InvestmentHeader openInvestmentHeader(Context& ctx, std::string_view headerName);

// Shows "ALL AVAILABLE FILE NAMES USED-PRESS ENTER" the way the failure is
// reported; the caller goes on to the introductory menu.
void reportAllFileNumbersUsed(Context& ctx);

}  // namespace kav
