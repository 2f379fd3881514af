// Stored dates to ISO dates through the century window, and the dates that
// name no day.
#include "export/windowed_date.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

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
    const auto iso = isoTransactionDate(c.stored);
    EXPECT_EQ(iso.value_or(""), c.iso) << c.stored;
  }
  EXPECT_EQ(windowedYear(0), 2000);
  EXPECT_EQ(windowedYear(49), 2049);
  EXPECT_EQ(windowedYear(50), 1950);
  EXPECT_EQ(windowedYear(99), 1999);
}

TEST(WindowedDate, TodayInIsoForm) { EXPECT_EQ(isoToday("01-02-2026"), "2026-01-02"); }

}  // namespace
}  // namespace kav
