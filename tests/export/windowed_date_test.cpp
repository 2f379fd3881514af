// Stored dates to ISO dates through the century window, and the dates that
// name no day.
#include "export/windowed_date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <random>

namespace kav {
namespace {

// The window turns at 50: years 00 to 49 fall in the 2000s and 50 to 99 in the 1900s, so 06/15/49
// is in 2049 and 06/15/50 in 1950. 02/29/83 names no day because 1983 has no February 29.
TEST(WindowedDate, TwoDigitYearsAcrossTheTurnOfTheCentury) {
  const struct {
    const char* stored;
    const char* iso;  // empty: no day of the calendar
  } kCases[] = {
      {"01/25/83", "1983-01-25"}, {"12/31/99", "1999-12-31"}, {"01/01/00", "2000-01-01"},
      {"06/15/49", "2049-06-15"}, {"06/15/50", "1950-06-15"}, {"02/29/00", "2000-02-29"},  // 2000 was a leap year
      {"02/29/84", "1984-02-29"}, {"02/29/83", ""},           {"02/30/01", ""},
      {"13/45/99", ""},           {"00/10/90", ""},           {"04/31/90", ""},
      {"01/00/90", ""},           {"1a/02/03", ""},           {"01/02/8 ", ""},
      {"01-25-83", ""},           {"1/2/84", ""},             {"", ""},
  };
  for (const auto& c : kCases) {
    // A date that names no day comes back as an empty optional, which value_or turns into the
    // table's empty text.
    const auto iso = isoTransactionDate(c.stored);
    EXPECT_EQ(iso.value_or(""), c.iso) << c.stored;
  }
  EXPECT_EQ(windowedYear(0), 2000);
  EXPECT_EQ(windowedYear(49), 2049);
  EXPECT_EQ(windowedYear(50), 1950);
  EXPECT_EQ(windowedYear(99), 1999);
}

// Every MM/DD/YY of two-digit fields, and random texts, against the
// calendar of the standard library and a formatted ISO date.
TEST(WindowedDate, EveryStoredDateAgainstTheCalendar) {
  char stored[9];
  for (int month = 0; month < 100; ++month)
    for (int day = 0; day < 100; ++day)
      for (int year = 0; year < 100; ++year) {
        // Each field stays below 100, so the text is exactly eight characters and fills the buffer
        // with its closing null.
        std::snprintf(stored, sizeof stored, "%02d/%02d/%02d", month, day, year);
        const int fullYear = windowedYear(year);
        // The century has to be settled first, since it decides leap years: 02/29/00 is a day in
        // 2000 but would not be in 1900. Month 0 or day 99 can be built here; ok() then reports
        // false.
        const std::chrono::year_month_day calendar{std::chrono::year(fullYear),
                                                   std::chrono::month(static_cast<unsigned>(month)),
                                                   std::chrono::day(static_cast<unsigned>(day))};
        const auto key = transactionDateKey(stored);
        ASSERT_EQ(key.has_value(), calendar.ok()) << stored;
        if (!key) continue;
        // The key is the date as one decimal number, year first: 01/25/83 gives 19830125.
        ASSERT_EQ(*key, static_cast<std::uint32_t>(fullYear * 10000 + month * 100 + day)) << stored;
        char iso[11];
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", fullYear, month, day);
        // The leading "x" shows that the date is added after what the text already holds.
        std::string appended = "x";
        appendIsoDate(appended, *key);
        ASSERT_EQ(appended, std::string("x") + iso);
      }
  std::mt19937 random(1226);
  const std::string_view kCharacters = "0123456789/ -a";
  for (int i = 0; i < 20000; ++i) {
    std::string text(std::uniform_int_distribution<std::size_t>(6, 9)(random), ' ');
    for (char& c : text) c = kCharacters[std::uniform_int_distribution<std::size_t>(0, kCharacters.size() - 1)(random)];
    const bool shaped = text.size() == 8 && text[2] == '/' && text[5] == '/' &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c == '/' || std::isdigit(c); });
    // Only misshapen texts are asserted, as a well-shaped one may or may not name a day.
    if (!shaped) {
      EXPECT_FALSE(transactionDateKey(text)) << text;
    }
  }
}

TEST(WindowedDate, TodayInIsoForm) { EXPECT_EQ(isoToday("01-02-2026"), "2026-01-02"); }

}  // namespace
}  // namespace kav
