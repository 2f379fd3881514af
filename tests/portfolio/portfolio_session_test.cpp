// A session through the menus: two investments created and recorded, then
// the portfolio on the screen with its risk chart and on paper with its
// table of risks.
#include <gtest/gtest.h>

#include "tests/portfolio/portfolio_fixture.h"

namespace kav {
namespace {

using namespace testing;

constexpr std::string_view kTwoInvestments =
    "\n\n"                                   // title, statement
    "CMY ACCOUNT\n"                          // new account 1
    "W1\n"                                   // open it
    "11"                                     // create a stock
    "STEADY CO.\nJOINT\n3\n\n\nN\n\n"        // header of risk 3, confirmed
    "101/02/83\n75\n8\n\n\nN"                // buy 75 at 8, no fee
    "10\n"                                   // market price at recording
    "12"                                     // create a bond
    "JUNK BOND\nJOINT\n6\n\n\nN\n\n"         // header of risk 6, confirmed
    "101/02/83\n25\n8\n\n\nN"                // buy 25 at 8, no fee
    "10\n";                                  // market price at recording

TEST(PortfolioSession, ScreenChartAndPrintedTable) {
  TempDir dir;
  const std::string keys = std::string(kTwoInvestments) +
                           "42"    // screening menu: the portfolio
                           "0"     // complete portfolio
                           "1"     // the chart of risks
                           "\n"    // back to the master menu
                           "52"    // printing menu: the portfolio
                           "\n"    // printer set-up: paper ready
                           "0"     // complete portfolio
                           "1"     // the table of risks
                           "1"     // advance continuous paper
                           "0S";   // leave
  const RunResult r = runKavelto(dir / "VORUR", keys);
  EXPECT_EQ(r.status, 0);

  const std::string report = screenWith(r, "FOR CHART OF RISKS");
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(RunResult::row(report, 9), " 1  STEADY CO.                     S1       75.00 SH       600.00        750.00");
  EXPECT_EQ(RunResult::row(report, 10), " 2  JUNK BOND                      B1       25.00 SH       200.00        250.00");
  EXPECT_EQ(cut(RunResult::row(report, 14), 67, 13), "       200.00");

  const std::string chart = screenWith(r, "CHART OF RISK PERCENTAGES");
  EXPECT_EQ(columnText(RunResult::row(chart, 15), 57, 20), "      750.00  75.00%");
  EXPECT_EQ(columnText(RunResult::row(chart, 12), 57, 20), "      250.00  25.00%");
  EXPECT_EQ(columnText(RunResult::row(chart, 22), 64, 6), "   3.8");
  // The master menu after the chart is drawn in text mode.
  EXPECT_TRUE(screenWith(r, "ACCOUNT MASTER MENU").size() > 0);

  ASSERT_GE(r.printer.size(), 3u);
  EXPECT_EQ(hex(r.printer.substr(0, 3)), "1B 00 00");
  const auto lines = printedLines(r.printer);
  ASSERT_EQ(lines.size(), 66u);  // 13 of the report, 12 of the table, 41 blank
  EXPECT_EQ(lines[7], " 1  STEADY CO.                     S1        75.00 SH       600.00        750.00   25.00%");
  EXPECT_EQ(lines[24], std::string(19, ' ') + "WEIGHTED AVERAGE PORTFOLIO RISK    3.8");
  for (std::size_t i = 25; i < 66; ++i) EXPECT_EQ(lines[i], "") << i;
}

}  // namespace
}  // namespace kav
