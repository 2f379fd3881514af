// Today's date as the reports show it: MM-DD-YYYY.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kav {

// The local date, "MM-DD-YYYY".
std::string localDateText();
// True for a valid "MM-DD-YYYY" text (month 01-12, day 01-31).
bool isDateText(std::string_view text);

}  // namespace kav
