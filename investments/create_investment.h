// Creating an investment: the type menu, the file-number allocation, the
// header questions (also used in their change form for a header change)
// and the hand-over to the first transactions and recording.
#pragma once

#include <optional>
#include <string>

#include "core/context.h"
#include "core/investment_file_question.h"
#include "core/places.h"

namespace kav {

enum class HeaderForm { Create, Change };

// The header questions until the user confirms them. In the change form a
// reinvestment answer that differs from `storedReinvestFlag` is refused
// with its message and nothing comes back (the caller goes to the master
// menu without writing).
std::optional<InvestmentHeader> askHeaderQuestions(Context& ctx, HeaderForm form,
                                                   std::string_view storedReinvestFlag = {});

// Action code 2. Left before its header is written (the F4 list, a
// failure), the creation is undone; F1 undoes it also after.
Place createInvestment(Context& ctx);

}  // namespace kav
