// The investment report (action code 1): the questions, then every
// transaction of one investment with running totals and the valuation
// block, on the screen or, when the printing menu chose it, on paper. The
// end of a screen report can hand over to the printed report with the
// answers already given.
#pragma once

#include <string>
#include <vector>

#include "foundation/console.h"
#include "foundation/printer.h"
#include "investments/investment_valuation.h"
#include "shell/context.h"
#include "shell/places.h"

namespace kav {

// Asks for the investment file, then shows the report (masterChoice '4')
// or prints it (masterChoice '5'). Ends at the master menu; a missing
// header abandons it there.
Place runInvestmentReport(Context& ctx);

// The appreciation questions of an appreciable investment (nothing is
// asked for a fixed one); `mortgagePrompt` is the wording of the screen or
// of the printed report.
ReportAnswers askAppreciation(Console& con, bool appreciable, std::string_view mortgagePrompt);

// One output line as items at columns (from 1), in order.
struct Placed {
  int column;
  std::string text;
};
using Line = std::vector<Placed>;

void showLine(Console& con, const Line& line);
void printLine(PrinterPort& printer, const Line& line);

// "YES" or " NO" for the reinvestment flag.
std::string reinvestText(const InvestmentHeader& header);

}  // namespace kav
