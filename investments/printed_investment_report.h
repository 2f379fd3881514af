// The printed investment report: the same questions, row rules and
// valuation as the screen report, laid out for the printer, with page
// breaks made of blank lines and the paper advance at the end.
#pragma once

#include <optional>

#include "core/context.h"
#include "core/investment_file_question.h"
#include "core/places.h"
#include "investments/investment_valuation.h"

namespace kav {

// Prints the report of `file` (printer set-up already done). With
// `takenOver` (the answers of a screen report) nothing is asked again.
// Ends at the master menu; a missing header abandons it there.
Place printInvestmentReport(Context& ctx, const SelectedFile& file,
                            const std::optional<ReportAnswers>& takenOver);

// Blank lines the paper advance feeds: 53 minus the stop position (the
// record count + 1, or the closing record's number), none when that is 1
// or less.
int paperAdvanceLines(long stopPosition);

}  // namespace kav
