// The century window and the calendar check of stored dates.
#include "export/windowed_date.h"

#include <charconv>

namespace kav {

namespace {

std::optional<int> twoDigits(std::string_view text, std::size_t at) {
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
  return (a - '0') * 10 + (b - '0');
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}


}  // namespace

std::optional<std::uint32_t> transactionDateKey(std::string_view date) {
  if (date.size() != 8 || date[2] != '/' || date[5] != '/') return std::nullopt;
  const auto month = twoDigits(date, 0), day = twoDigits(date, 3), year = twoDigits(date, 6);
  if (!month || !day || !year || *month < 1 || *month > 12) return std::nullopt;
  const int fullYear = windowedYear(*year);
  if (*day < 1 || *day > daysInMonth(fullYear, *month)) return std::nullopt;
  return static_cast<std::uint32_t>(fullYear * 10000 + *month * 100 + *day);
}

void appendIsoDate(std::string& out, std::uint32_t key) {
  char text[10] = {'0', '0', '0', '0', '-', '0', '0', '-', '0', '0'};
  for (int at : {9, 8, 6, 5, 3, 2, 1, 0}) {
    text[at] = static_cast<char>('0' + key % 10);
    key /= 10;
  }
  out.append(text, sizeof text);
}

void appendWhole(std::string& out, long number) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out.append(digits, end);
}

std::optional<std::string> isoTransactionDate(std::string_view date) {
  const auto key = transactionDateKey(date);
  if (!key) return std::nullopt;
  std::string iso;
  appendIsoDate(iso, *key);
  return iso;
}

std::string isoToday(std::string_view today) {
  return std::string(today.substr(6, 4)) + "-" + std::string(today.substr(0, 2)) + "-" +
         std::string(today.substr(3, 2));
}

}  // namespace kav
