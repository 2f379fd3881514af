// The valuation pass over an investment's transactions that recording to
// the portfolio uses: holdings, net amount invested, the raw unit total
// and the expenses.
#pragma once

#include <string_view>

#include "foundation/io_context.h"

namespace kav {

struct InvestmentValue {
  double holdings = 0;
  double netInvested = 0;
  double unitTotal = 0;
  double expenses = 0;  // single precision
};

// Reads every transaction of "X" + headerName once. A reinvested entry
// with neither units nor price has no implied figures and adds nothing.
InvestmentValue valueInvestment(IoContext& io, std::string_view headerName, char typeCode,
                                bool reinvests);

}  // namespace kav
