// Reading the month of a date text through the century window.
#include "irr/holding_dates.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(HoldingDates, TheCenturyWindow) {
  const struct {
    int twoDigits;
    int year;
  } cases[] = {{50, 1950}, {83, 1983}, {99, 1999}, {0, 2000}, {3, 2003}, {49, 2049}};
  for (const auto& c : cases) EXPECT_EQ(windowedYear(c.twoDigits), c.year) << c.twoDigits;
}

TEST(HoldingDates, OnlyProperDatesHaveAMonth) {
  const struct {
    std::string_view text;
    std::optional<CalendarMonth> month;
  } cases[] = {
      {"01/15/84", CalendarMonth{1984, 1}},
      {"12/31/99", CalendarMonth{1999, 12}},
      {"06/25/00", CalendarMonth{2000, 6}},
      {"02/99/49", CalendarMonth{2049, 2}},  // the day is not checked beyond its digits
      {"13/15/84", std::nullopt},            // no month 13
      {"00/15/84", std::nullopt},            // nor month 0
      {"1/15/84 ", std::nullopt},            // the month is two digits
      {"01/1x/84", std::nullopt},            // the day is two digits
      {"01/15/8a", std::nullopt},            // the year is two digits
      {"01-15-84", std::nullopt},            // "/" in positions 3 and 6
      {"01/15/1984", std::nullopt},          // 8 characters
      {"01/15/8", std::nullopt},
      {"", std::nullopt},
      {std::string_view("\0\0/\0\0/\0\0", 8), std::nullopt},  // zero bytes where the digits belong
  };
  for (const auto& c : cases) EXPECT_EQ(monthOfDate(c.text), c.month) << c.text;
}

TEST(HoldingDates, MonthsAreCountedAcrossTheTurnOfTheCentury) {
  EXPECT_EQ(monthsBetween(*monthOfDate("01/15/84"), *monthOfDate("01/15/86")), 24);
  EXPECT_EQ(monthsBetween(*monthOfDate("06/10/83"), *monthOfDate("01/02/84")), 7);
  EXPECT_EQ(monthsBetween(*monthOfDate("12/15/99"), *monthOfDate("01/15/00")), 1);
  EXPECT_EQ(monthsBetween(*monthOfDate("06/15/98"), *monthOfDate("03/01/03")), 57);
  EXPECT_EQ(monthsBetween(*monthOfDate("03/01/84"), *monthOfDate("02/10/84")), -1);
  EXPECT_EQ(monthsBetween(*monthOfDate("01/01/50"), *monthOfDate("12/31/49")), 1199);
}

}  // namespace
}  // namespace kav
