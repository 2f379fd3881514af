// The printed portfolio report: its layout and page breaks (golden), the
// percentage column, the gain line, the table of risks, the paper advance,
// the no-investments message and F1 ignored throughout.
#include "portfolio/printed_portfolio_report.h"

#include <gtest/gtest.h>

#include "tests/portfolio/portfolio_fixture.h"

namespace kav {
namespace {

using namespace testing;

std::string asText(const std::string& printer) {
  std::string text;
  for (const auto& line : printedLines(printer)) text += line + "\n";
  return text;
}

int trailingBlankLines(const std::vector<std::string>& lines) {
  int blank = 0;
  for (auto it = lines.rbegin(); it != lines.rend() && it->empty(); ++it) ++blank;
  return blank;
}

// 60 rows: stocks, with a fixed investment every tenth row.
std::vector<PortfolioRecord> sixtyRows() {
  std::vector<PortfolioRecord> records;
  for (int n = 1; n <= 60; ++n) {
    const std::string number = std::to_string(n);
    records.push_back(n % 10 == 0 ? holding('D', "DEPOSIT " + number, "D" + number, 100 * n, 100 * n, 1, "1")
                                  : holding('S', "STOCK " + number, "S" + number, n, 10 * n, 12, "4"));
  }
  return records;
}

TEST(PrintedPortfolioReport, GoldenWithAPageBreak) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, sixtyRows());
  auto run = runPrintedPortfolio(root,
                                 "0"   // complete portfolio
                                 "1"   // print the table of risks
                                 "1");  // advance continuous paper
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_FALSE(run.jumped);
  expectGolden("printed_portfolio_report", asText(run.result.printer));
  // Only the menu, the two offers and the paper advance reach the screen.
  EXPECT_FALSE(run.result.anyScreenContains("REC."));
}

TEST(PrintedPortfolioReport, SixtyRowsBreakAfterRowFiftyThree) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, sixtyRows());
  const auto lines = printedLines(runPrintedPortfolio(root, "0\n2").result.printer);
  // 7 + 53 rows, the break of 13 lines, 7 rows, the rule, totals and gain.
  ASSERT_EQ(lines.size(), 84u);
  // Title, rule, account line, blank line, three heading lines.
  EXPECT_EQ(lines[0], std::string(30, ' ') + "    INVESTMENT PORTFOLIO");
  EXPECT_EQ(lines[1], std::string(30, ' ') + std::string(28, '='));
  EXPECT_EQ(lines[2], std::string(23, ' ') + "ACCOUNT NUMBER  1   --  " + kAccountName);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(cut(lines[7], 1, 12), " 1  STOCK 1 ");
  EXPECT_EQ(cut(lines[59], 1, 13), " 53 STOCK 53 ");
  // The break: a blank line, the notice, eight blank lines, the headings.
  EXPECT_EQ(lines[60], "");
  EXPECT_EQ(lines[61], std::string(32, ' ') + "SEE NEXT PAGE");
  for (int i = 62; i < 70; ++i) EXPECT_EQ(lines[i], "") << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lines[70 + i], lines[4 + i]) << i;
  EXPECT_EQ(cut(lines[73], 1, 13), " 54 STOCK 54 ");
  EXPECT_EQ(cut(lines[79], 1, 14), " 60 DEPOSIT 60");
  EXPECT_EQ(lines[80], std::string(54, ' ') + std::string(12, '-') + "  " + std::string(12, '-'));
  int notices = 0;
  for (const auto& l : lines) notices += l.find("SEE NEXT PAGE") != std::string::npos;
  EXPECT_EQ(notices, 1);
}

TEST(PrintedPortfolioReport, SkippedRecordsDoNotCountTowardsThePage) {
  TempDir dir;
  const auto root = dir / "VORUR";
  auto records = sixtyRows();
  records[9] = cleared("D10");  // record 10 is not listed
  writePortfolio(root, records);
  const auto lines = printedLines(runPrintedPortfolio(root, "0\n2").result.printer);
  ASSERT_GT(lines.size(), 75u);
  // Still 53 rows on the first page: records 1 to 9 and 11 to 54.
  EXPECT_EQ(cut(lines[59], 1, 13), " 54 STOCK 54 ");
  EXPECT_EQ(lines[61], std::string(32, ' ') + "SEE NEXT PAGE");
  EXPECT_EQ(cut(lines[73], 1, 13), " 55 STOCK 55 ");
}

// Every page is one 66-line form: 53 rows below the first page's title
// and headings, and below each later page's four blank lines and headings;
// the paper advance completes the last page, whichever it is.
TEST(PrintedPortfolioReport, EveryPageFillsOneForm) {
  const struct {
    const char* what;
    int rows;
    int cleared;  // cleared records after the rows
    int pages;
  } cases[] = {
      {"a full first page, then cleared records only", 53, 5, 1},
      {"one row on a second page", 54, 0, 2},
      {"six pages", 5 * 53 + 20, 3, 6},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    auto records = manyStocks(c.rows);
    for (int n = 0; n < c.cleared; ++n) records.push_back(cleared("S" + std::to_string(c.rows + n + 1)));
    writePortfolio(root, records);
    const auto lines = printedLines(runPrintedPortfolio(root,
                                                        "0"    // complete portfolio
                                                        "\n"   // no table of risks
                                                        "1")   // advance continuous paper
                                        .result.printer);
    ASSERT_EQ(lines.size(), 66u * c.pages) << c.what;
    for (int page = 0; page < c.pages; ++page) {
      const std::size_t top = 66u * page;
      // The headings on form lines 5 to 7, the first row on line 8.
      EXPECT_EQ(cut(lines[top + 5], 1, 4), "NO. ") << c.what << ", page " << page + 1;
      const std::string firstRow = " " + std::to_string(53 * page + 1) + " ";
      EXPECT_EQ(lines[top + 7].substr(0, firstRow.size()), firstRow) << c.what << ", page " << page + 1;
      if (page + 1 < c.pages) {
        EXPECT_EQ(lines[top + 61], std::string(32, ' ') + "SEE NEXT PAGE") << c.what << ", page " << page + 1;
      }
    }
    int notices = 0;
    for (const auto& l : lines) notices += l.find("SEE NEXT PAGE") != std::string::npos;
    EXPECT_EQ(notices, c.pages - 1) << c.what;
  }
}

TEST(PrintedPortfolioReport, PercentageColumn) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, {holding('S', "RISER", "S1", 100, 1000, 12.5, "3"),
                        holding('B', "FALLER", "B1", 10, 1000, 80, "2"),
                        holding('S', "GIFT", "S2", 10, 0, 5, "3"),
                        holding('D', "DEPOSIT", "D1", 500, 500, 1, "1"),
                        holding('P', "LAND", "P1", 200, 200, 1.1, "5")});
  const auto lines = printedLines(runPrintedPortfolio(root, "0\n2").result.printer);
  ASSERT_GT(lines.size(), 12u);
  EXPECT_EQ(lines[7], " 1  RISER                          S1       100.00 SH     1,000.00      1,250.00   25.00%");
  EXPECT_EQ(cut(lines[8], 83, 7), "-20.00%");
  EXPECT_EQ(cut(lines[9], 57, 33), "      0.00         50.00      N/A");  // nothing invested
  EXPECT_EQ(cut(lines[10], 83, 7), "    N/A");
  EXPECT_EQ(cut(lines[11], 83, 7), "    N/A");
  EXPECT_EQ(characters(lines[10]), 89u);
}

TEST(PrintedPortfolioReport, GainLine) {
  const struct {
    const char* key;
    std::vector<PortfolioRecord> records;
    const char* gain;     // at column 68
    const char* percent;  // from column 82
  } cases[] = {
      {"1", {holding('S', "RISER", "S1", 100, 1000, 12.5, "3")}, "       250.00", "  25.00%"},
      {"2", {holding('B', "FALLER", "B1", 10, 1000, 80, "2")}, "      -200.00", " -20.00%"},
      {"0", {holding('S', "RISER", "S1", 100, 1000, 12.5, "3")}, "       250.00", "     N/A"},
      {"3", {holding('D', "DEPOSIT", "D1", 500, 500, 1, "1")}, "         0.00", "     N/A"},
      // A negative net amount invested has no percentage, even for stocks.
      {"1", {holding('S', "TRADED", "S1", 50, -500, 20, "3")}, "     1,500.00", "     N/A"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    writePortfolio(root, c.records);
    const auto lines = printedLines(runPrintedPortfolio(root, std::string(c.key) + "\n2").result.printer);
    ASSERT_EQ(lines.size(), 12u) << c.key;
    EXPECT_EQ(lines[8], std::string(54, ' ') + std::string(12, '-') + "  " + std::string(12, '-'));
    EXPECT_EQ(lines[10], "");
    const std::string& gain = lines[11];
    EXPECT_EQ(gain.substr(0, 63), std::string(19, ' ') + "PORTFOLIO GAIN OR -LOSS EXCL. OF COMMISSIONS") << c.key;
    EXPECT_EQ(cut(gain, 68, 13), c.gain) << c.key;
    EXPECT_EQ(gain.substr(81), c.percent) << c.key;
  }
}

TEST(PrintedPortfolioReport, TitlesBySelection) {
  const struct {
    const char* key;
    const char* title;
  } cases[] = {{"0", "    INVESTMENT PORTFOLIO"}, {"1", "      STOCK PORTFOLIO"},  {"2", "       BOND PORTFOLIO"},
               {"3", "   FIXED DOLLAR PORTFOLIO"}, {"4", "APPRECIABLE DOLLAR PORTFOLIO"}};
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    writePortfolio(root, {});
    const auto lines = printedLines(runPrintedPortfolio(root, std::string(c.key) + "\n").result.printer);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], std::string(30, ' ') + c.title);
  }
}

TEST(PrintedPortfolioReport, NoInvestments) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, {holding('S', "A", "S1", 10, 10, 10, "1")});
  auto run = runPrintedPortfolio(root, "3\n");
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_EQ(run.result.bells, 1);
  const std::string& message = run.result.dumps[1].text;
  EXPECT_EQ(RunResult::row(message, 2), "THE PORTFOLIO HAS NO INVESTMENTS - PRESS ENTER?");
  EXPECT_FALSE(run.result.anyScreenContains("TABLE OF RISKS"));
  EXPECT_FALSE(run.result.anyScreenContains("TO ADVANCE CONTINUOUS PAPER"));
  // Headings and the rule were printed; no totals, no advance.
  const auto lines = printedLines(run.result.printer);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[7], std::string(54, ' ') + std::string(12, '-') + "  " + std::string(12, '-'));
  EXPECT_EQ(run.result.lastScreen(), std::string(25, '\n'));
}

TEST(PrintedPortfolioReport, PaperAdvance) {
  const struct {
    const char* keys;  // at the table offer, then at the paper advance
    bool table;
    int blankLines;
  } cases[] = {
      {"\n1", false, 45},   // 55 - 10 rows
      {"11", true, 33},     // 55 - 10 - 12
      {"\n2", false, 0},    // single sheets
      {"1x2", true, 0},     // a wrong key is refused first
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    writePortfolio(root, manyStocks(10));
    auto run = runPrintedPortfolio(root, std::string("0") + c.keys);
    EXPECT_EQ(run.place, Place::MasterMenu) << c.keys;
    const auto lines = printedLines(run.result.printer);
    // 7 lines of title and headings, 10 rows, 4 of totals and gain.
    const std::size_t report = 7 + 10 + 4;
    const std::size_t table = c.table ? 12 : 0;
    EXPECT_EQ(lines.size(), report + table + c.blankLines) << c.keys;
    EXPECT_EQ(trailingBlankLines(lines), c.blankLines) << c.keys;
    // One-page reports complete a 66-line page.
    if (c.blankLines > 0) {
      EXPECT_EQ(lines.size(), 66u);
    }
    EXPECT_EQ(run.result.lastScreen(), std::string(25, '\n'));
  }
  EXPECT_EQ(portfolioPaperAdvanceLines(54, false), 1);
  EXPECT_EQ(portfolioPaperAdvanceLines(55, false), 0);
  EXPECT_EQ(portfolioPaperAdvanceLines(43, true), 0);
  EXPECT_EQ(portfolioPaperAdvanceLines(42, true), 1);
  EXPECT_EQ(portfolioPaperAdvanceLines(60, true), 0);
}

TEST(PrintedPortfolioReport, OffersOnTheScreen) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, manyStocks(2));
  auto run = runPrintedPortfolio(root, "01");
  ASSERT_GE(run.result.dumps.size(), 3u);
  const std::string& offer = run.result.dumps[1].text;
  EXPECT_EQ(RunResult::row(offer, 1), "");
  EXPECT_EQ(RunResult::row(offer, 2), std::string(14, ' ') + "TO PRINT TABLE OF RISKS ---- PRESS 1");
  EXPECT_EQ(RunResult::row(offer, 3), std::string(14, ' ') + "TO RETURN TO MASTER MENU --- PRESS ENTER");
  // After the table: a cleared screen, a blank line, then the advance.
  const std::string& advance = run.result.dumps[2].text;
  EXPECT_EQ(RunResult::row(advance, 3), "TO ADVANCE CONTINUOUS PAPER -- PRESS 1");
  EXPECT_EQ(RunResult::row(advance, 4), "IF USING SINGLE SHEET PAPER -- PRESS 2");
}

// Without the table the advance follows on the same screen, after the
// blank line it begins with.
TEST(PrintedPortfolioReport, TheAdvanceWithoutTheTableBeginsWithABlankLine) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, manyStocks(2));
  auto run = runPrintedPortfolio(root,
                                 "0"    // complete portfolio
                                 "\n");  // no table of risks
  ASSERT_GE(run.result.dumps.size(), 3u);
  const std::string& advance = run.result.dumps[2].text;
  EXPECT_EQ(RunResult::row(advance, 3), std::string(14, ' ') + "TO RETURN TO MASTER MENU --- PRESS ENTER") << advance;
  EXPECT_EQ(RunResult::row(advance, 4), "") << advance;
  EXPECT_EQ(RunResult::row(advance, 5), "TO ADVANCE CONTINUOUS PAPER -- PRESS 1") << advance;
  EXPECT_EQ(RunResult::row(advance, 6), "IF USING SINGLE SHEET PAPER -- PRESS 2") << advance;
}

TEST(PrintedPortfolioReport, FOneIsIgnoredThroughout) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, manyStocks(3));
  bool f1RestoredAfter = false;
  auto run = runInAccount(
      root,
      "<F1>0"    // the menu
      "<F1>1"    // the table offer
      "<F1>1",   // the paper advance
      [&](Context& ctx) {
        prepareAccount(ctx);
        const Place place = printPortfolio(ctx);
        // The master menu's F1 is back once the report is over.
        try {
          ctx.console.traps().handler(1)();
        } catch (const JumpTo& jump) {
          f1RestoredAfter = jump.place == Place::MasterMenu;
        }
        return place;
      },
      8);
  EXPECT_FALSE(run.jumped);
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_TRUE(f1RestoredAfter);
  const auto lines = printedLines(run.result.printer);
  EXPECT_EQ(lines.size(), 66u);
  EXPECT_NE(run.result.printer.find("TABLE OF RISK PERCENTAGES"), std::string::npos);
}

// Names with control bytes print as blanks: the printer only ever gets
// text, line ends and the pitch codes.
TEST(PrintedPortfolioReport, ControlBytesInNamesPrintAsBlanks) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, {holding('S', std::string("LINE\r\nFEED\x0c" "CO.", 14), "S\x1b" "1", 10, 100, 12, "3")});
  const std::string printer = runPrintedPortfolio(root, "0\n2").result.printer;
  EXPECT_EQ(printer.find('\x0c'), std::string::npos);
  EXPECT_EQ(printer.find('\x1b'), std::string::npos);
  const auto lines = printedLines(printer);
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(cut(lines[7], 1, 40), " 1  LINE  FEED CO.                 S 1  ");
}

TEST(PrintedPortfolioReport, FiguresBeyondTheMasksStayOnTheirLine) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writePortfolio(root, {holding('S', "HUGE", "S1", 1e30f, 1e-30f, 1e30f, "3"),
                        holding('S', "SMALL", "S2", 1, 1, 1, "3")});
  const auto lines = printedLines(runPrintedPortfolio(root, "0\n2").result.printer);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[7].substr(0, 8), " 1  HUGE");
  EXPECT_EQ(characters(lines[7]), 132u);  // cut at the printer's width
  EXPECT_EQ(lines[8].substr(0, 9), " 2  SMALL");
  EXPECT_EQ(lines[9], std::string(54, ' ') + std::string(12, '-') + "  " + std::string(12, '-'));
}

}  // namespace
}  // namespace kav
