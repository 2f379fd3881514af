// Numeric output masks: every formatted number on screen and paper.
#pragma once

#include <string>
#include <string_view>

#include "foundation/number_text.h"

namespace kav {

// A mask is '#' and ',' places before an optional '.' and '#' places after
// it ("###,###.##"); a ',' among them groups the whole digits in threes.
// Exactly the mask's width, or "%" followed by the number when it does not
// fit. Rounds half away from zero on the value's decimal form at its own
// precision, the digits numberText writes (at most 7 significant for Single,
// 16 for Double). A negative value keeps its "-" even when it rounds to 0.
std::string formatUsing(std::string_view mask, double value,
                        Precision precision = Precision::Double);

// The same text worked out from the decimal form alone: the reference that
// formatUsing's binary fast path is tested against.
std::string formatUsingByDecimalForm(std::string_view mask, double value,
                                     Precision precision = Precision::Double);

}  // namespace kav
