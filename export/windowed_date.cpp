// The century window and the calendar check of stored dates.
#include "export/windowed_date.h"

#include <charconv>
#include <cstring>

#include "records/digit_pairs.h"

namespace kav {

namespace {

// Turns stored MM/DD/YY dates into a sortable YYYYMMDD number and into ISO text.
// isoTransactionDate leaves the checking to transactionDateKey and the text to appendIsoDate and
// writeIsoDate, which check nothing, so their key must be that of a real date. The helper here
// subtracts '0' as unsigned: a character below '0' wraps to a huge value, and the one test for
// above 9 catches every non-digit.
constexpr unsigned digitOf(char c) { return static_cast<unsigned>(c - '0'); }

}  // namespace

std::optional<std::uint32_t> transactionDateKey(std::string_view date) {
  if (date.size() != 8 || date[2] != '/' || date[5] != '/') return std::nullopt;
  const unsigned m1 = digitOf(date[0]), m2 = digitOf(date[1]), d1 = digitOf(date[3]), d2 = digitOf(date[4]),
                 y1 = digitOf(date[6]), y2 = digitOf(date[7]);
  if (m1 > 9 || m2 > 9 || d1 > 9 || d2 > 9 || y1 > 9 || y2 > 9) return std::nullopt;
  const unsigned month = m1 * 10 + m2, day = d1 * 10 + d2;
  static constexpr unsigned char kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes kDays. February passes with 29 days here, since the
  // leap-year test needs the full year.
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::nullopt;
  const auto year = static_cast<unsigned>(windowedYear(static_cast<int>(y1 * 10 + y2)));
  // The 29th of February only in a leap year.
  if (month == 2 && day == 29 && !((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return std::nullopt;
  return year * 10000 + month * 100 + day;
}

char* writeIsoDate(char* text, std::uint32_t key) {
  // Key 20030415 splits into year 2003 and monthDay 415. No terminating zero is written; the
  // returned end marks the length.
  const std::uint32_t year = key / 10000, monthDay = key % 10000;
  std::memcpy(text, twoDigits(year / 100), 2);
  std::memcpy(text + 2, twoDigits(year), 2);
  text[4] = '-';
  std::memcpy(text + 5, twoDigits(monthDay / 100), 2);
  text[7] = '-';
  std::memcpy(text + 8, twoDigits(monthDay), 2);
  return text + 10;
}

void appendIsoDate(std::string& out, std::uint32_t key) {
  char text[10];
  out.append(text, static_cast<std::size_t>(writeIsoDate(text, key) - text));
}

void appendWhole(std::string& out, long number) {
  // A 64-bit long takes at most 20 characters with its sign, so to_chars cannot run out of room
  // and its error code is not looked at.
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
  // The pieces are cut by position, so "12-31-2024" gives "2024-12-31"; a text shorter than six
  // characters makes substr throw.
  return std::string(today.substr(6, 4)) + "-" + std::string(today.substr(0, 2)) + "-" +
         std::string(today.substr(3, 2));
}

}  // namespace kav
