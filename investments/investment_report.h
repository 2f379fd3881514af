// The investment report (action code 1): the questions, then every
// transaction of one investment with running totals and the valuation
// block, on the screen or, when the printing menu chose it, on paper. The
// end of a screen report can hand over to the printed report with the
// answers already given.
#pragma once

#include <string>

#include "core/context.h"
#include "core/places.h"
#include "core/report_output.h"
#include "investments/investment_valuation.h"

namespace kav {

// Asks for the investment file, then shows or prints the report. Ends at
// the master menu; a missing header abandons it there.
Place runInvestmentReport(Context& ctx, ReportForm destination);

// The appreciation questions of an appreciable investment (nothing is
// asked for a fixed one); `mortgagePrompt` is the wording of the screen or
// of the printed report.
ReportAnswers askAppreciation(Console& con, bool appreciable, std::string_view mortgagePrompt);

}  // namespace kav
