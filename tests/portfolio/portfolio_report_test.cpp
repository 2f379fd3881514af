// The portfolio report on the screen: the PORTFOLIO MENU, the row filter,
// paging of the complete portfolio only, totals, the gain and percentage
// lines, the no-investments message and F1.
#include "portfolio/portfolio_report.h"

#include <gtest/gtest.h>

#include "tests/portfolio/portfolio_fixture.h"

namespace kav {
namespace {

using namespace testing;

// The report screen: the last dump that shows the end prompt.
std::string reportScreen(const RunResult& run) {
  // Each match overwrites the one before, so the last screen with the prompt wins. A run that
  // never reaches the end prompt gives an empty string, which is why callers test for that before
  // reading rows.
  std::string screen;
  for (const auto& d : run.dumps)
    if (d.text.find("TO RETURN TO MASTER MENU ---- PRESS ENTER") != std::string::npos) screen = d.text;
  return screen;
}

// Order and names matter here. The cleared S2 holds record 3 without being listed, and S3's name
// begins with 9, which the screen report skips. Of the six records only S1, B1, D1 and P1 are
// therefore expected on the screen. Changing a record changes the golden screen and the selection
// lists below.
const std::vector<PortfolioRecord> kMixed = {
    holding('S', "ACME TOOL CO.", "S1", 100, 1000, 12.5, "3"),
    holding('B', "CITY BOND 9%", "B1", 4, 3800, 1000, "2"),
    cleared("S2"),
    holding('D', "SAVINGS ACCOUNT", "D1", 980, 1000, 1, "1"),
    holding('S', "9 LIVES INC.", "S3", 10, 100, 20, "5"),
    holding('P', "LAKE HOUSE", "P1", 200, 200, 1.5, "5 HIGH"),
};

TEST(PortfolioMenu, Golden) {
  TempDir dir;
  const auto root = dir / "VORUR";
  auto run = runScreenPortfolio(root, "5");
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_FALSE(run.jumped);
  // An ASSERT, because the next check indexes the dumps and must not run on a shorter list.
  ASSERT_GE(run.result.dumps.size(), 2u);
  expectGolden("portfolio_menu", run.result.dumps[0].text);
  // Key 5 leaves with the screen cleared and nothing read.
  EXPECT_EQ(run.result.lastScreen(), std::string(25, '\n'));
  // Opening the portfolio would create an empty ABC, so its absence shows that the file was not
  // even opened.
  EXPECT_FALSE(fs::exists(root / "ACNT1" / "ABC"));
}

TEST(PortfolioMenu, WrongKeyAsksAgain) {
  TempDir dir;
  const auto root = dir / "VORUR";
  // The menu takes single keys without Enter: x and 9 are each refused with a bell, then 5 leaves
  // so that the run can end.
  auto run = runScreenPortfolio(root, "x" "9" "5");
  EXPECT_EQ(run.result.bells, 2);
  ASSERT_GE(run.result.dumps.size(), 3u);
  const std::string& again = run.result.dumps[1].text;
  EXPECT_EQ(RunResult::row(again, 1), "");
  EXPECT_EQ(RunResult::row(again, 2), "INPUT ERROR-TRY AGAIN.");
  // Four blank lines after the message, then the whole menu again.
  for (int r = 3; r <= 6; ++r) EXPECT_EQ(RunResult::row(again, r), "") << r;
  // The repeated menu stands two rows lower than the first one: the message is on row 2 and four
  // blank rows follow, so what was on row 5 is now on row 7.
  EXPECT_EQ(RunResult::row(again, 7), RunResult::row(run.result.dumps[0].text, 5));
  EXPECT_EQ(RunResult::row(again, 8), RunResult::row(run.result.dumps[0].text, 6));
  EXPECT_EQ(run.place, Place::MasterMenu);
}

TEST(PortfolioReport, CompleteGolden) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, kMixed);
  // The 0 acts at once and the Enter answers the end prompt. Four listed rows are too few to bring
  // up the pause that comes after 16.
  auto run = runScreenPortfolio(root, "0\n");
  const std::string screen = reportScreen(run.result);
  ASSERT_FALSE(screen.empty());
  expectGolden("portfolio_report_screen", screen);
  // Enter at the end: back to the master menu with the screen cleared.
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_EQ(run.result.lastScreen(), std::string(25, '\n'));
}

// The records each selection lists, and whether the percentage line shows.
TEST(PortfolioReport, SelectionsListTheirTypeOnly) {
  // S3 is a stock but is missing from the lists for 0 and 1, because its name begins with 9.
  const struct {
    const char* key;
    std::vector<std::string> files;
    bool percentageLine;
  } cases[] = {
      {"0", {"S1", "B1", "D1", "P1"}, false}, {"1", {"S1"}, true}, {"2", {"B1"}, true},
      {"3", {"D1"}, false},                   {"4", {"P1"}, false},
  };
  // Each selection gets its own directory and a freshly written portfolio, so no case depends on
  // what an earlier run left behind.
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    writePortfolio(root, kMixed);
    const std::string screen = reportScreen(runScreenPortfolio(root, std::string(c.key) + "\n").result);
    ASSERT_FALSE(screen.empty()) << c.key;
    int rows = 0;
    // A listed row is told by its length and by a digit in the second column, where the record
    // number begins. The rule and the totals start with a long run of blanks and are not counted.
    // The length test comes first, so short lines are never indexed.
    for (const auto& line : splitLines(screen))
      if (line.size() > 40 && line[0] == ' ' && std::isdigit(static_cast<unsigned char>(line[1]))) ++rows;
    EXPECT_EQ(rows, int(c.files.size())) << c.key;
    // The blanks on both sides make the file name match as a whole word, so S1 would not be found
    // inside a longer name such as S10.
    for (const auto& f : c.files)
      EXPECT_NE(screen.find(" " + f + " "), std::string::npos) << c.key << " " << f;
    EXPECT_EQ(screen.find("PERCENTAGE GAIN OR -LOSS") != std::string::npos, c.percentageLine) << c.key;
  }
}

TEST(PortfolioReport, TitlesAndTotals) {
  TempDir dir;
  const auto root = dir / "VORUR";
  // Worked figures: 100 x 12.50 = 1,250 and 10 x 30 = 300 make 1,550 of value against 1,000 + 500
  // = 1,500 invested, a gain of 50.
  writePortfolio(root, {holding('S', "ACME TOOL CO.", "S1", 100, 1000, 12.5, "3"),
                        holding('S', "OTHER CO.", "S2", 10, 500, 30, "4")});
  const std::string s = reportScreen(runScreenPortfolio(root, "1\n").result);
  EXPECT_EQ(cut(RunResult::row(s, 2), 23, 21), "      STOCK PORTFOLIO");
  EXPECT_EQ(cut(RunResult::row(s, 2), 62, 16), "DATE  01-02-2026");
  EXPECT_EQ(RunResult::row(s, 3), std::string(79, '='));
  EXPECT_EQ(RunResult::row(s, 4), std::string(15, ' ') + "ACCOUNT NUMBER  1   --  MY ACCOUNT");
  // Rows 9 and 10; the rule; totals 1500 invested, 1550 value.
  EXPECT_EQ(RunResult::row(s, 9),
            " 1  ACME TOOL CO.                  S1      100.00 SH     1,000.00      1,250.00");
  // Two rules of 13 dashes start at columns 53 and 67, over the invested and value totals. The
  // gain further down ends at column 79 as well, in line with the value total.
  EXPECT_EQ(RunResult::row(s, 11), std::string(52, ' ') + "------------- -------------");
  EXPECT_EQ(RunResult::row(s, 12), std::string(52, ' ') + "     1,500.00      1,550.00");
  EXPECT_EQ(RunResult::row(s, 13), "");
  EXPECT_EQ(RunResult::row(s, 14),
            std::string(14, ' ') + "PORTFOLIO GAIN OR -LOSS EXCLUSIVE OF COMMISSIONS" + std::string(4, ' ') +
                "        50.00");
  // 1550 / 1500 x 100 - 100 = 3.33 %, the "%" in the last column.
  EXPECT_EQ(RunResult::row(s, 15), std::string(14, ' ') + "PERCENTAGE GAIN OR -LOSS" + std::string(31, ' ') +
                                       "      3.33%");
  // 14 blanks, 24 characters of text, 31 blanks and 11 for the figure fill all 80 columns, one
  // more than the rows above.
  EXPECT_EQ(characters(RunResult::row(s, 15)), 80u);
  EXPECT_EQ(RunResult::row(s, 17), std::string(20, ' ') + "FOR CHART OF RISKS ---------- PRESS 1");
  EXPECT_EQ(RunResult::row(s, 18), std::string(20, ' ') + "TO RETURN TO MASTER MENU ---- PRESS ENTER");
}

// Each case is one record; whether the screen and the printer list it.
TEST(PortfolioReport, RowFilter) {
  // The holdings cases bracket the cut-off by size, not sign: 0.01 and -0.01 are dropped, 0.02 and
  // -5 are listed. The two reports differ only on the first character of the name: a 9 is hidden
  // on the screen alone, a blank on paper alone.
  const struct {
    const char* what;
    PortfolioRecord record;
    bool onScreen, onPaper;
    const char* holdingsText;  // as listed (column 40 on the screen)
  } cases[] = {
      {"stock never priced", [] {
         // Only the market price is zeroed. The valuation price stays 10, so the row is dropped
         // for want of a market price and not for being worth nothing.
         auto r = holding('S', "NO PRICE", "S1", 100, 1000, 10, "3");
         r.marketPrice = 0;
         return r;
       }(), false, false, ""},
      {"bond never priced", [] {
         auto r = holding('B', "NO PRICE", "B1", 100, 1000, 10, "3");
         r.marketPrice = 0;
         return r;
       }(), false, false, ""},
      {"fixed without a market price", holding('D', "DEPOSIT", "D1", 100, 100, 1, "1"), true, true, "    100.00"},
      {"holdings 0.005", holding('S', "TINY", "S1", 0.005, 1, 10, "3"), false, false, ""},
      {"holdings 0.01", holding('D', "TINY", "D1", 0.01, 1, 1, "3"), false, false, ""},
      {"holdings -0.01", holding('D', "TINY", "D1", -0.01, 1, 1, "3"), false, false, ""},
      {"holdings 0.02", holding('D', "SMALL", "D1", 0.02, 1, 1, "3"), true, true, "      0.02"},
      {"holdings -5", holding('S', "OVERSOLD", "S1", -5, -100, 10, "3"), true, true, "     -5.00"},
      {"name beginning with 9", holding('S', "9 LIVES INC.", "S1", 10, 100, 20, "3"), false, true, "     10.00"},
      {"name beginning with a blank", holding('S', " LEADING", "S1", 10, 100, 20, "3"), true, false, "     10.00"},
      {"cleared record", cleared("S1"), false, false, ""},
      {"appreciable worth nothing", holding('P', "LAND", "P1", 200, 200, 0, "3"), false, false, ""},
      {"appreciable", holding('P', "LAND", "P1", 200, 200, 1.1, "3"), true, true, "    200.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto root = dir / "VORUR";
    writePortfolio(root, {c.record});
    // The same keys serve the listed and the unlisted cases, so one call covers both endings.
    const auto screen = runScreenPortfolio(root, "0\n\n");
    const std::string s = reportScreen(screen.result);
    // The portfolio holds just this record, so the no-investments message appears exactly when the
    // filter drops it.
    EXPECT_EQ(screen.result.anyScreenContains("THE PORTFOLIO HAS NO INVESTMENTS - PRESS ENTER FOR MENU?"), !c.onScreen);
    if (c.onScreen) {
      EXPECT_EQ(cut(RunResult::row(s, 9), 40, 10), c.holdingsText);
    }

    const auto paper = runPrintedPortfolio(root, "0\n\n2");
    EXPECT_EQ(paper.result.anyScreenContains("THE PORTFOLIO HAS NO INVESTMENTS - PRESS ENTER?"), !c.onPaper);
    if (c.onPaper) {
      // Index 7 counts from 0: the eighth printed line is the first row. The holdings begin at
      // column 41 on paper, one column further right than on the screen.
      EXPECT_EQ(cut(printedLines(paper.result.printer)[7], 41, 10), c.holdingsText);
    }
  }
}

TEST(PortfolioReport, NegativeHoldingsGiveANegativeValue) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, {holding('S', "OVERSOLD", "S1", -5, -100, 10, "3")});
  const std::string s = reportScreen(runScreenPortfolio(root, "0\n").result);
  // The 27 columns from 53 span both money columns, 13 + 1 + 13. The value is -5 x 10 = -50, next
  // to the -100 invested.
  EXPECT_EQ(cut(RunResult::row(s, 9), 53, 27), "      -100.00        -50.00");
}

TEST(PortfolioReport, OnlyTheCompletePortfolioPauses) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, manyStocks(40));
  // Complete portfolio: a pause after rows 16 and 32.
  auto complete = runScreenPortfolio(root,
                                     "0"    // complete portfolio
                                     "\n"   // after row 16
                                     "\n"   // after row 32
                                     "\n");  // end: back to the master menu
  // Only waits for a whole line are collected. The menu and the end prompt are waits of another
  // kind, so they do not add to the count of two.
  std::vector<std::string> pauses;
  for (const auto& d : complete.result.dumps)
    if (d.wait == InputWait::Line) pauses.push_back(d.text);
  ASSERT_EQ(pauses.size(), 2u);
  // 8 lines of title and headings, 16 rows, the prompt on the last row.
  EXPECT_EQ(cut(RunResult::row(pauses[0], 9), 1, 4), " 1  ");
  // Eight heading lines and 16 rows fill the screen down to row 24, which leaves row 25 for the
  // prompt.
  EXPECT_EQ(cut(RunResult::row(pauses[0], 24), 1, 4), " 16 ");
  EXPECT_EQ(RunResult::row(pauses[0], 25), "TO CONTINUE PRESS ENTER.");
  EXPECT_EQ(cut(RunResult::row(pauses[1], 24), 1, 4), " 32 ");
  EXPECT_EQ(RunResult::row(pauses[1], 25), "TO CONTINUE PRESS ENTER.");
  EXPECT_EQ(complete.place, Place::MasterMenu);
  EXPECT_FALSE(complete.jumped);

  // The stock portfolio of the same 40 stocks scrolls without a pause.
  auto stocks = runScreenPortfolio(root, "1\n");
  // The run still waits at the menu and at the end prompt, so this also confirms that neither
  // counts as a line wait.
  for (const auto& d : stocks.result.dumps) EXPECT_NE(d.wait, InputWait::Line);
  const std::string s = reportScreen(stocks.result);
  // Forty rows can't fit on 25 lines, so the first ones have scrolled off and only the last is
  // looked for.
  EXPECT_NE(s.find(" 40 ISSUE 40"), std::string::npos);
  EXPECT_NE(s.find("PERCENTAGE GAIN OR -LOSS"), std::string::npos);
}

TEST(PortfolioReport, NoInvestmentsOfTheSelectedType) {
  const struct {
    const char* what;
    // Tells a portfolio file of no records from one that does not exist. Both must end in the same
    // message.
    bool writeFile;
    std::vector<PortfolioRecord> records;
    const char* key;
  } cases[] = {
      {"no fixed investment", true, {holding('S', "A", "S1", 1, 1, 1, "1"), holding('B', "B", "B1", 1, 1, 1, "1")}, "3"},
      {"empty file", true, {}, "0"},
      {"no file", false, {}, "0"},
      {"only cleared records", true, {cleared("S1"), cleared("D1")}, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const auto root = dir / "VORUR";
    // Needed for the case without a file: writePortfolio would make the account directory, but it
    // is not called there.
    fs::create_directories(root / "ACNT1");
    if (c.writeFile) writePortfolio(root, c.records);
    auto run = runScreenPortfolio(root, std::string(c.key) + "\n");
    EXPECT_EQ(run.place, Place::MasterMenu);
    EXPECT_EQ(run.result.bells, 1);
    // The first dump is the menu, so the second is the screen with the message.
    const std::string& message = run.result.dumps[1].text;
    // Row 9 is where the first record would stand. The closing rule is printed even with nothing
    // listed, and the message takes the place of the totals.
    EXPECT_EQ(RunResult::row(message, 9), std::string(52, ' ') + "------------- -------------");
    EXPECT_EQ(RunResult::row(message, 10), "THE PORTFOLIO HAS NO INVESTMENTS - PRESS ENTER FOR MENU?");
    EXPECT_FALSE(run.result.anyScreenContains("PORTFOLIO GAIN"));
    EXPECT_FALSE(run.result.anyScreenContains("CHART OF RISKS"));
    EXPECT_EQ(run.result.lastScreen(), std::string(25, '\n'));
    // Opening the portfolio creates it empty.
    EXPECT_TRUE(fs::exists(root / "ACNT1" / "ABC"));
  }
}

TEST(PortfolioReport, NegativeTotalNetInvestedHasNoPercentage) {
  TempDir dir;
  const auto root = dir / "VORUR";
  // 100 bought at 10, 50 sold at 30: net invested -500, 50 held at 20.
  writePortfolio(root, {holding('S', "TRADED CO.", "S1", 50, -500, 20, "4")});
  const std::string s = reportScreen(runScreenPortfolio(root, "1\n").result);
  ASSERT_FALSE(s.empty());
  // The value is 50 x 20 = 1,000, and 1,000 - (-500) gives the gain of 1,500.
  EXPECT_EQ(lineStarting(s, "              PORTFOLIO GAIN OR -LOSS EXCLUSIVE OF COMMISSIONS"),
            std::string(14, ' ') + "PORTFOLIO GAIN OR -LOSS EXCLUSIVE OF COMMISSIONS" + std::string(4, ' ') +
                "     1,500.00");
  // Selection 1 shows the percentage line when the total invested is positive, so here its absence
  // comes from the negative total.
  EXPECT_EQ(s.find("PERCENTAGE"), std::string::npos);
  EXPECT_NE(s.find("FOR CHART OF RISKS ---------- PRESS 1"), std::string::npos);
}

TEST(PortfolioReport, FOneIgnoredOnTheMenuAbandonsTheReport) {
  TempDir dir;
  const auto root = dir / "VORUR";
  // Twenty rows leave four to come after the pause at 16, so a report that carried on would show
  // row 17.
  writePortfolio(root, manyStocks(20));
  auto run = runScreenPortfolio(root,
                                "<F1>"    // on the menu: ignored
                                "0"       // complete portfolio
                                "<F1>\n");  // at the pause after row 16: abandons
  // A normal end also returns to the master menu, so the place alone can't tell the two apart. The
  // jumped flag marks the abandoned run.
  EXPECT_TRUE(run.jumped);
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_TRUE(run.result.anyScreenContains("TO CONTINUE PRESS ENTER."));
  EXPECT_FALSE(run.result.anyScreenContains(" 17 ISSUE 17"));
  EXPECT_FALSE(run.result.anyScreenContains("PORTFOLIO GAIN"));

  // F1 at the end prompt abandons too; the F1 of the menu was only lent.
  auto atEnd = runScreenPortfolio(root, "1<F1>");
  // No Enter follows F1 here: the end prompt acts on the key itself, while the pause above reads a
  // line.
  EXPECT_TRUE(atEnd.jumped);
}

// Figures far beyond their masks keep each row on its own line: the items
// after an overflow move right and the line is cut at the last column.
TEST(PortfolioReport, FiguresBeyondTheMasksStayOnTheirRow) {
  TempDir dir;
  const auto root = dir / "VORUR";
  // Holdings times price is about 1e60, beyond the range of single precision, although each factor
  // fits it.
  writePortfolio(root, {holding('S', "HUGE", "S1", 1e30f, -1e30f, 1e30f, "3"),
                        holding('S', "SMALL", "S2", 1, 1, 1, "3")});
  const std::string s = reportScreen(runScreenPortfolio(root, "0\n").result);
  ASSERT_FALSE(s.empty());
  const std::string huge = RunResult::row(s, 9);
  EXPECT_EQ(huge.substr(0, 8), " 1  HUGE");
  // The file name keeps its four columns from 36. The overflow begins at column 40, where holdings
  // start, with the % that marks a figure too wide for its mask.
  EXPECT_EQ(cut(huge, 36, 6), "S1  %1");
  EXPECT_EQ(characters(huge), 80u);
  // The next record directly on row 10 shows that the long row did not wrap.
  EXPECT_EQ(RunResult::row(s, 10).substr(0, 10), " 2  SMALL ");
  EXPECT_EQ(RunResult::row(s, 11), std::string(52, ' ') + "------------- -------------");
  for (int r = 1; r <= 25; ++r) EXPECT_LE(characters(RunResult::row(s, r)), 80u) << r;
}

// Records are never removed, so record numbers pass 99: the number's
// trailing blank then separates it from the name, and the row keeps its
// columns on the screen and on paper.
TEST(PortfolioReport, ThreeDigitRecordNumbers) {
  TempDir dir;
  const auto root = dir / "VORUR";
  std::vector<PortfolioRecord> records;
  // Cleared records are not listed but keep their numbers, so the one real holding is record 100
  // and still comes first, on row 9.
  for (int n = 1; n <= 99; ++n) records.push_back(cleared("S" + std::to_string(n)));
  records.push_back(holding('S', "ACME TOOL CO.", "S100", 100, 1000, 12.5, "3"));
  writePortfolio(root, records);
  const std::string s = reportScreen(runScreenPortfolio(root, "0\n").result);
  // The name begins one column further right than after a one-digit number, but the file name
  // stays at column 36 and the figures after it do not move.
  EXPECT_EQ(RunResult::row(s, 9),
            " 100 ACME TOOL CO.                 S100    100.00 SH     1,000.00      1,250.00");
  const auto lines = printedLines(runPrintedPortfolio(root, "0\n2").result.printer);
  ASSERT_GT(lines.size(), 7u);
  // The printed row adds its own percentage: 1,250 / 1,000 x 100 - 100 = 25.
  EXPECT_EQ(lines[7], " 100 ACME TOOL CO.                 S100     100.00 SH     1,000.00      1,250.00   25.00%");
}

}  // namespace
}  // namespace kav
