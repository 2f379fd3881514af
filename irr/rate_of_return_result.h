// The result of a rate-of-return run: the holding period, the value used
// and the annual rate, on the screen and, when asked for, on paper.
#pragma once

#include <string>

#include "core/context.h"
#include "core/places.h"

namespace kav {

struct RateOfReturnResult {
  std::string issueName;  // 30 characters as read from the header
  std::string fileName;   // header file name
  std::string endDate;
  int holdingMonths = 0;
  float presentValue = 0;
  float ratePercent = 0;
};

// Shows the result and offers the hard copy; key 1 prints it (without the
// printer set-up) and ends with the continue prompt. Returns the end menu.
Place showRateOfReturnResult(Context& ctx, const RateOfReturnResult& result);

// The continue prompt: a blank line and "TO CONTINUE -- PRESS ENTER".
void rateOfReturnContinuePrompt(Console& con);

}  // namespace kav
