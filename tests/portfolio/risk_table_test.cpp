// The printed table of risk percentages, as the printed portfolio report
// offers it.
#include "portfolio/risk_table.h"

#include <gtest/gtest.h>

#include "tests/portfolio/portfolio_fixture.h"

namespace kav {
namespace {

using namespace testing;

// The printer lines after the report's gain line: the table, if printed.
std::vector<std::string> tableLines(const std::vector<PortfolioRecord>& records, const char* selection = "0") {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, records);
  auto run = runPrintedPortfolio(root, std::string(selection) + "1" + "2");  // table, single sheets
  auto lines = printedLines(run.result.printer);
  const std::size_t report = 7 + records.size() + 4;
  return {lines.begin() + std::ptrdiff_t(std::min(report, lines.size())), lines.end()};
}

TEST(RiskTable, SeventyFiveTwentyFive) {
  const auto lines = tableLines({holding('S', "STEADY CO.", "S1", 75, 600, 10, "3"),
                                 holding('B', "JUNK BOND", "B1", 25, 200, 10, "6")});
  const std::vector<std::string> expected = {
      "",
      std::string(25, ' ') + "TABLE OF RISK PERCENTAGES",
      std::string(19, ' ') + std::string(38, '*'),
      std::string(19, ' ') + "7 - EXTREMELY HIGH RISK" + std::string(8, ' ') + "  0.00%",
      std::string(19, ' ') + "6 - VERY HIGH RISK" + std::string(13, ' ') + " 25.00%",
      std::string(19, ' ') + "5 - HIGH RISK" + std::string(18, ' ') + "  0.00%",
      std::string(19, ' ') + "4 - MODERATE RISK" + std::string(14, ' ') + "  0.00%",
      std::string(19, ' ') + "3 - LOW RISK" + std::string(19, ' ') + " 75.00%",
      std::string(19, ' ') + "2 - VERY LOW RISK" + std::string(14, ' ') + "  0.00%",
      std::string(19, ' ') + "1 - EXTREMELY LOW RISK" + std::string(9, ' ') + "  0.00%",
      "",
      std::string(19, ' ') + "WEIGHTED AVERAGE PORTFOLIO RISK" + " " + "   3.8",
  };
  EXPECT_EQ(lines, expected);
}

TEST(RiskTable, UngradedRowsAndNoGradeAtAll) {
  {
    const auto lines = tableLines({holding('S', "STEADY CO.", "S1", 75, 600, 10, "3"),
                                   holding('B', "JUNK BOND", "B1", 25, 200, 10, "6"),
                                   holding('D', "MYSTERY", "D1", 1000, 1000, 1, "X")});
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(cut(lines[4], 51, 7), " 12.50%");
    EXPECT_EQ(cut(lines[7], 51, 7), " 37.50%");
    EXPECT_EQ(cut(lines[11], 52, 6), "   3.8");
  }
  {
    // No grade 1 to 7 on any row: 10 lines, no weighted average.
    const auto lines = tableLines({holding('S', "A", "S1", 10, 10, 10, "0"), holding('S', "B", "S2", 10, 10, 10, "9")});
    ASSERT_EQ(lines.size(), 10u);
    for (int i = 3; i < 10; ++i) EXPECT_EQ(cut(lines[std::size_t(i)], 51, 7), "  0.00%") << i;
  }
}

// The printed report lists names beginning with "9" and the screen does
// not, so the same portfolio can spread differently on paper.
TEST(RiskTable, CountsTheRowsThePrinterLists) {
  const auto lines = tableLines({holding('S', "9 LIVES INC.", "S1", 10, 100, 10, "7"),
                                 holding('S', "STEADY CO.", "S2", 10, 100, 10, "1")});
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(cut(lines[3], 51, 7), " 50.00%");
  EXPECT_EQ(cut(lines[9], 51, 7), " 50.00%");
  EXPECT_EQ(cut(lines[11], 52, 6), "   4.0");
}

}  // namespace
}  // namespace kav
