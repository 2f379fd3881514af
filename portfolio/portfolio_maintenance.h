// Keeping the portfolio by hand: re-recording an investment at its own or
// another record number, deleting a record, the portfolio side of erasing
// an investment, and the portfolio check after a header change. Records
// are only ever blanked in place, so record numbers never shift.
#pragma once

#include <string_view>

#include "core/context.h"
#include "core/places.h"

namespace kav {

// Action code 9: the re-record file question, the same-or-different record
// dialogue and the recording; a number beyond the end starts it again.
Place reRecordInvestment(Context& ctx);

// Action code 10: one record chosen by number is blanked; the investment's
// files stay.
Place deleteFromPortfolio(Context& ctx);

// The portfolio side of erasing: the investment's record is blanked at
// once. False when it was not on the portfolio.
bool removeFromPortfolio(IoContext& io, std::string_view headerName);

// After a header change: the investment is recorded again at its found
// record with the new name and risk factor, or the user is told that a
// header can only be edited on the portfolio. Ends at the master menu.
Place recordChangedHeader(Context& ctx, std::string_view headerName);

}  // namespace kav
