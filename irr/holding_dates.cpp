// Reading the month and windowed year of a date text.
#include "irr/holding_dates.h"

namespace kav {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The two digits at `at`, or -1 when they are not both digits.
int twoDigits(std::string_view text, std::size_t at) {
  if (!isDigit(text[at]) || !isDigit(text[at + 1])) return -1;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

std::optional<CalendarMonth> monthOfDate(std::string_view date) {
  if (date.size() != 8 || date[2] != '/' || date[5] != '/') return std::nullopt;
  const int month = twoDigits(date, 0);
  const int day = twoDigits(date, 3);
  const int year = twoDigits(date, 6);
  if (month < 1 || month > 12 || day < 0 || year < 0) return std::nullopt;
  return CalendarMonth{windowedYear(year), month};
}

int monthsBetween(const CalendarMonth& from, const CalendarMonth& to) {
  return 12 * (to.year - from.year) + (to.month - from.month);
}

}  // namespace kav
