// The internal rate of return of one investment: its transactions as cash
// flows by month, a value at a chosen end date (the portfolio's or one
// typed), and the annual rate that discounts the receipts to the first
// month's investment. A run starts from an empty session and ends in a
// new run or the introductory menu; F1 leads to its end menu from anywhere
// in it.
//
// The F4 file-name list, pressed anywhere in a run, returns to the run's
// file question, on a cleared screen with F1 armed as at its start.
#pragma once

#include "core/context.h"
#include "core/places.h"

namespace kav {

// Place::RateOfReturn: a new run, from resetSession on. Returns the end
// menu, a new run or the introductory menu.
Place runInternalRateOfReturn(Context& ctx);

// The run from its file question on, without the title box: where the F4
// list returns to.
Place runRateOfReturnFromFileQuestion(Context& ctx);

}  // namespace kav
