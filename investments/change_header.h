// Changing an investment's header (action code 6): the header questions in
// their change form, then the portfolio record brought up to date.
#pragma once

#include "core/context.h"
#include "core/places.h"

namespace kav {

Place changeInvestmentHeader(Context& ctx);

}  // namespace kav
