// Dates as the rate of return reads them: 8-character texts month/day/year
// of which only the month and the year count. Two-digit years are read
// through a century window, so a holding that runs from 1998 into 2003 is in
// sequence and its months are counted across the turn of the century.
#pragma once

#include <optional>
#include <string_view>

#include "core/century_window.h"

namespace kav {

struct CalendarMonth {
  int year = 0;   // windowed, four digits
  int month = 0;  // 1..12
  bool operator==(const CalendarMonth&) const = default;
};

// The month of a date "MM/DD/YY": exactly 8 characters, "/" in positions 3
// and 6, the month "01" to "12", the day and the year two digits each.
// Nothing for any other text.
std::optional<CalendarMonth> monthOfDate(std::string_view date);

// Calendar months from `from` to `to` (negative when `to` is earlier).
int monthsBetween(const CalendarMonth& from, const CalendarMonth& to);

}  // namespace kav
