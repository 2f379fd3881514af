// Transaction dates as accounting tools want them. A stored date is
// MM/DD/YY with no century; two-digit years are read with the same window
// as the rate of return: 50-99 are 1950-1999, 00-49 are 2000-2049.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/century_window.h"

namespace kav {

// "YYYY-MM-DD" for a stored "MM/DD/YY" that names a day of the calendar;
// nothing for anything else (13/45/99, 02/30/01, 1a/02/03).
std::optional<std::string> isoTransactionDate(std::string_view date);

// The same day as the number YYYYMMDD, which sorts as the dates do.
std::optional<std::uint32_t> transactionDateKey(std::string_view date);
// "YYYY-MM-DD" of such a number, appended to `out`.
void appendIsoDate(std::string& out, std::uint32_t key);
// The same written from `out`, which has room for its 10 characters; the
// end of what was written.
char* writeIsoDate(char* out, std::uint32_t key);
// The digits of a record number, appended to `out`.
void appendWhole(std::string& out, long number);

// "YYYY-MM-DD" for today's "MM-DD-YYYY".
std::string isoToday(std::string_view today);

}  // namespace kav
