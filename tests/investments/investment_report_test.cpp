// The investment report on the screen: questions, layout at its columns,
// valuation blocks, paging and the failures.
#include "investments/investment_report.h"

#include <gtest/gtest.h>

#include "shell/dispatch.h"
#include "tests/investments/report_fixture.h"

namespace kav {
namespace {

using namespace testing;

// Buying 100 at 10 and selling 50 at 12 leaves 50 shares and 1,000 - 600 = 400 net invested, with
// 10 of commissions and 20 of income. The screen and dispatch tests both read these records, so a
// change here moves the totals expected in the stock example.
const std::vector<TransactionRecord> kStock = {{"01/02/83", "100", "10", "5", ""},
                                               {"02/02/83", "-50", "12", "5", ""},
                                               {"03/02/83", "", "", "", "20"}};
// Finding this text is how reportScreen tells the finished report from the screens of the
// questions and pauses before it.
constexpr const char* kEndPrompt = "TO RETURN TO MASTER MENU PRESS ENTER: FOR HARD COPY PRESS 1";

// The final report screen of a run (the one at the end prompt).
std::string reportScreen(const AccountRun& run) {
  // The check does not stop the test, because a gtest ASSERT cannot be used in a function that
  // returns a value. It matters for tests that look for missing text: on an empty screen those
  // checks would pass without a report.
  const std::string screen = screenWith(run.result, kEndPrompt);
  EXPECT_FALSE(screen.empty()) << "the report never reached its end prompt";
  return screen;
}

// Columns count from 1: the prefix "ISSUE --- " fills columns 1 to 10 and the issue name is
// expected at 11.
struct At {
  int column;
  const char* text;
};

// Checks items of the line beginning with `prefix` at their columns.
void expectLine(const std::string& screen, std::string_view prefix, std::initializer_list<At> items) {
  // An ASSERT in this helper leaves the helper and not the calling test, so a missing line is
  // reported once and the caller's later lines are still checked.
  const std::string line = lineStarting(screen, prefix);
  ASSERT_FALSE(line.empty()) << "no line starting with '" << prefix << "' in\n" << screen;
  // As many characters are compared as the expected text has, so leading blanks in a text check
  // the right alignment of a number, while whatever follows the text goes unchecked.
  for (const auto& item : items)
    EXPECT_EQ(cut(line, item.column, std::string_view(item.text).size()), item.text)
        << "column " << item.column << " of '" << line << "'";
}

TEST(InvestmentReport, StockExampleOnScreen) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writeInvestment(root, "S1", testHeader(), kStock);
  // The keys answer the file question, then the market price of 11, then the end prompt with a
  // plain Enter, which asks for no hard copy.
  auto run = runReport(root, "S1\n11\n\n", '4');
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_FALSE(run.jumped);
  EXPECT_FALSE(screenWith(run.result, "                   YOU ARE DEALING WITH -- ACME TOOL CO.").empty());
  EXPECT_FALSE(screenWith(run.result, "                   INPUT THE CURRENT MARKET PRICE?").empty());
  const std::string s = reportScreen(run);
  expectLine(s, "ISSUE --- ", {{11, "ACME TOOL CO."}, {48, "DATE 01-02-2026"}, {67, "FILE - "}, {75, "S1"}});
  expectLine(s, "HELD BY - ",
             {{11, "JOINT"}, {34, "RISK FACTOR- "}, {47, "4"}, {56, "REINVEST INCOME -"}, {74, " NO"}});
  expectLine(s, "COMMENT - ", {{11, "FIRST COMMENT"}});
  expectLine(s, std::string(18, ' ') + "SHARES", {{50, "COMM."}, {60, "INTEREST"}});
  expectLine(s, "REC.", {{19, "BOUGHT"}, {30, "SHARES"}, {51, "OR"}, {63, "OR"}, {74, "NET"}});
  expectLine(s, "NO.", {{7, "DATE"}, {19, "-SOLD"}, {31, "HELD"}, {40, "PRICE"}, {49, "EXPENSE"},
                        {60, "DIVIDEND"}, {71, "INVESTED"}});
  expectLine(s, "--- --------", {{15, "----------  "}, {27, "--------- "}, {37, "--------- "},
                                  {47, "---------  "}, {58, "----------  "}, {70, "----------"}});
  expectLine(s, "  1 ", {{5, "01/02/83"}, {15, "    100.00"}, {27, "   100.00"}, {37, "   10.000"},
                         {47, "     5.00"}, {58, "      0.00"}, {70, "  1,000.00"}});
  // The sale brings in 50 x 12 = 600, which lowers the net from 1,000 to 400. Record 3 holds
  // income alone, so it leaves the net at 400 and adds 20 to the income column.
  expectLine(s, "  2 ", {{15, "    -50.00"}, {27, "    50.00"}, {37, "   12.000"}, {70, "    400.00"}});
  expectLine(s, "  3 ", {{15, "      0.00"}, {37, "    0.000"}, {58, "     20.00"}, {70, "    400.00"}});
  expectLine(s, "              ----------", {{47, "---------"}, {58, "----------"}});
  expectLine(s, "                   50.00", {{47, "    10.00"}, {58, "     20.00"}});
  // 50 shares at 11 are worth 550.
  expectLine(s, "THE PRESENT MARKET PRICE IS ",
             {{32, "   11.000"}, {45, "THE MARKET VALUE IS "}, {70, "    550.00"}});
  // Break even is the net invested per share, 400 / 50 = 8, without commissions. The gain is 550 -
  // 400 - 10 = 140, and the 20 of income makes it 160 on the next line. The gain field starts at
  // column 69, one before the market value, but both end at column 79.
  expectLine(s, "BREAK EVEN SELLING PRICE IS ",
             {{32, "    8.000"}, {45, "GAIN(-LOSS)AFTER COMM. "}, {69, "     140.00"}});
  expectLine(s, std::string(44, ' ') + "GAIN(-LOSS)AFTER INCOME ", {{69, "     160.00"}});
}

// Runs a stock report on `records` and returns the report screen.
std::string stockScreen(const std::vector<TransactionRecord>& records, const char* reinvest = "N ",
                        std::string_view price = "11") {
  // The directory lasts as long as this call, so the screen is returned as a copied string and
  // nothing can be read from the files afterwards.
  TempDir dir;
  const auto root = dir / "VORUR";
  writeInvestment(root, "S1", testHeader(reinvest), records);
  return reportScreen(runReport(root, "S1\n" + std::string(price) + "\n\n", '4'));
}

// With no shares left there is nothing to divide the net by, so the break even text is left out
// and the gain label stands alone on its line, still at column 45.
TEST(InvestmentReport, SoldOutPositionHasNoBreakEven) {
  const std::string s = stockScreen({{"01/02/83", "100", "10", "5", ""}, {"02/02/83", "-100", "12", "5", ""}});
  // The row shows a net of 0.00 although the sale brought in 200 more than the cost. The gain
  // below still counts those 200, so it cannot be worked out from the net column.
  expectLine(s, "  2 ", {{27, "     0.00"}, {70, "      0.00"}});
  EXPECT_EQ(s.find("BREAK EVEN"), std::string::npos);
  // Market value 0; gain = 0 - (1000 - 1200) - 10.
  expectLine(s, "THE PRESENT MARKET PRICE IS ", {{70, "      0.00"}});
  expectLine(s, std::string(44, ' ') + "GAIN(-LOSS)AFTER COMM. ", {{69, "     190.00"}});
  expectLine(s, std::string(44, ' ') + "GAIN(-LOSS)AFTER INCOME ", {{69, "     190.00"}});
}

// With the reinvest flag at Y, a record with income and units gets its price from them: 30 / 2 =
// 15. The 30 also counts as money invested, so the net goes from 120 to 150.
TEST(InvestmentReport, ReinvestedRowsDeriveTheirPrice) {
  const std::string s = stockScreen({{"01/02/83", "10", "12", "", ""},
                                     {"02/02/83", "2", "", "", "30"},
                                     {"03/02/83", "", "", "", "5"},  // neither units nor price
                                     {"04/02/83", "1", "20", "", ""}},
                                    "Y ");
  expectLine(s, "HELD BY - ", {{74, "YES"}});
  expectLine(s, "  2 ", {{15, "      2.00"}, {27, "    12.00"}, {37, "   15.000"}, {70, "    150.00"}});
  // The row without a derivation shows zeros and the report goes on.
  expectLine(s, "  3 ", {{15, "      0.00"}, {27, "    12.00"}, {37, "    0.000"}, {58, "      5.00"},
                         {70, "    150.00"}});
  // The row after the underivable one shows that it left the running totals intact: 12 + 1 = 13
  // shares and 150 + 20 = 170 net.
  expectLine(s, "  4 ", {{27, "    13.00"}, {70, "    170.00"}});
  // The income total is 30 + 5, so the income of row 3 counts even though it bought no units.
  expectLine(s, "                   13.00", {{58, "     35.00"}});
}

// Row numbers are record positions in the file, so skipping a deleted record leaves a gap: the
// sale keeps number 3 and no row 2 appears. Held shares and commissions are those of the two
// remaining records.
TEST(InvestmentReport, DeletedRecordIsSkipped) {
  const std::string s = stockScreen(
      {{"01/02/83", "100", "10", "5", ""}, TransactionRecord::deletionMark(), {"02/02/83", "-50", "12", "5", ""}});
  EXPECT_TRUE(lineStarting(s, "  2 ").empty());
  expectLine(s, "  3 ", {{27, "    50.00"}, {70, "    400.00"}});
  expectLine(s, "                   50.00", {{47, "    10.00"}});
}

// With no records the headings and totals are still printed, and the market price of 11 times no
// shares gives a zero gain.
TEST(InvestmentReport, EmptyDataFile) {
  const std::string s = stockScreen({});
  expectLine(s, "NO.", {{7, "DATE"}});
  expectLine(s, "                    0.00", {{47, "     0.00"}, {58, "      0.00"}});
  EXPECT_EQ(s.find("BREAK EVEN"), std::string::npos);
  expectLine(s, std::string(44, ' ') + "GAIN(-LOSS)AFTER COMM. ", {{69, "       0.00"}});
}

// A number too wide for its mask is printed in full with a leading percent sign instead of being
// cut.
TEST(InvestmentReport, ValuesTooWideForTheirMasks) {
  const std::string s = stockScreen({{"01/02/83", "1234567", "1", "", ""}}, "N ", "1");
  // The overflowing amount pushes the next item to the next line.
  const auto lines = splitLines(s);
  // The search is done by hand because the test needs the line after the row as well, which
  // lineStarting does not give.
  const auto row = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.rfind("  1 ", 0) == 0; });
  ASSERT_NE(row, lines.end());
  // The 13 characters from column 15 end at column 27, where the next item should begin, so that
  // item moves to column 27 of the following line.
  EXPECT_EQ(cut(*row, 15, 13), "%1,234,567.00");
  EXPECT_EQ(cut(*(row + 1), 27, 13), "%1,234,567.00");
  // At column 70 the overflow runs past the last column and wraps.
  expectLine(s, "THE PRESENT MARKET PRICE IS ", {{70, "%1,234,567."}});
}

// A data file may end inside a record. With 30 bytes of the third record present its row is
// listed, and with 23 it is not; both whole records before it are listed either way.
TEST(InvestmentReport, PartRecordAtTheEnd) {
  const struct {
    std::size_t tail;
    bool listed;
  } cases[] = {{30, true}, {23, false}};
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    writeInvestment(root, "S1", testHeader(), {});
    // The three records are built whole and then cut to two records of 46 bytes plus the tail,
    // replacing the empty data file written above.
    std::string bytes = dataBytes({{"01/02/83", "100", "10", "", ""}, {"02/02/83", "5", "10", "7", ""},
                                   {"03/02/83", "5", "10", "7", ""}});
    bytes.resize(2 * 46 + c.tail);
    writeBytes(root / "ACNT1" / "XS1", bytes);
    const std::string s = reportScreen(runReport(root, "S1\n1\n\n", '4'));
    EXPECT_FALSE(lineStarting(s, "  2 ").empty());
    EXPECT_EQ(lineStarting(s, "  3 ").empty(), !c.listed) << c.tail;
    // Amount and price survive in the 30 bytes, so the held shares reach 100 + 5 + 5 = 110.
    if (c.listed) expectLine(s, "  3 ", {{15, "      5.00"}, {37, "   10.000"}, {27, "   110.00"}});
  }
}

// One key sequence is tried for each kind of investment. The P1 keys also carry an appreciation of
// 5 and an empty mortgage answer.
TEST(InvestmentReport, MissingHeader) {
  for (const char* keys : {"S1\n\n", "D1\n\n", "P1\n5\n\n\n"}) {
    TempDir dir;
    const auto root = dir / "VORUR";
    fs::create_directories(root / "ACNT1");
    auto run = runReport(root, keys, '4');
    // The place is the master menu after a good report too, so the jumped flag is what tells this
    // failure from a normal end.
    EXPECT_TRUE(run.jumped) << keys;
    EXPECT_EQ(run.place, Place::MasterMenu);
    EXPECT_TRUE(run.result.anyScreenContains("FILE DOES NOT EXIST - PRESS ENTER?")) << keys;
    EXPECT_FALSE(run.result.anyScreenContains("REC.")) << keys;
    EXPECT_FALSE(run.result.anyScreenContains("MARKET PRICE")) << keys;
    EXPECT_TRUE(run.result.printer.empty());
  }
}

// Putting in 1,000 and taking it all back leaves a cumulative 0, with 15 of commissions and 50 of
// income.
const std::vector<TransactionRecord> kFixed = {{"01/02/83", "1000", "1", "10", ""},
                                               {"02/02/83", "", "", "", "50"},
                                               {"03/02/83", "-1000", "1", "5", ""}};

TEST(InvestmentReport, FixedExampleOnScreen) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writeInvestment(root, "D1", testHeader(), kFixed);
  auto run = runReport(root, "D1\n\n", '4');
  // A fixed investment is not asked for its appreciation, so the keys hold just the file name and
  // the final Enter, and the report shows 0.0%.
  EXPECT_FALSE(run.result.anyScreenContains("APPRECIATION %"));
  const std::string s = reportScreen(run);
  expectLine(s, "ISSUE --- ", {{75, "D1"}});
  expectLine(s, std::string(21, ' ') + "DOLLARS", {{34, "CUMULATIVE"}, {49, "COMM."}, {58, "INTEREST"}});
  expectLine(s, "REC.", {{21, "INVESTED"}, {34, "INVESTMENT"}, {50, "OR"}, {58, "OR OTHER"}, {73, "NET"}});
  expectLine(s, "NO.", {{8, "DATE"}, {20, "-RETURNED"}, {36, "DOLLARS"}, {47, "EXPENSE"}, {59, "INCOME"},
                        {71, "INVESTED"}});
  expectLine(s, "---  --------", {{19, "---------- "}, {34, "---------- "}, {47, "------- "},
                                   {57, "--------- "}, {70, "----------"}});
  expectLine(s, "  1 ", {{6, "01/02/83"}, {18, "   1,000.00"}, {33, "   1,000.00"}, {45, "    10.00"},
                         {56, "      0.00"}, {70, "  1,000.00"}});
  expectLine(s, "  2 ", {{18, "       0.00"}, {56, "     50.00"}, {70, "  1,000.00"}});
  expectLine(s, "  3 ", {{18, "  -1,000.00"}, {33, "       0.00"}, {70, "      0.00"}});
  expectLine(s, "                  ----------", {{46, "--------"}, {57, "---------"}});
  expectLine(s, std::string(24, ' ') + "0.00", {{45, "    15.00"}, {56, "     50.00"}});
  // The 15 of commissions is already taken off the present value, 0 - 15 = -15. The gain is
  // therefore -15 as well and not -30, and the 50 of income lifts it to 35.
  expectLine(s, "INVESTED AMOUNT ",
             {{18, "   1,000.00"}, {40, "THE PRESENT VALUE-EQUITY"}, {70, "    -15.00"}});
  expectLine(s, "WITHDRAWN AMOUNT ",
             {{18, "  -1,000.00"}, {40, "THE GAIN(-LOSS)AFTER COMM."}, {70, "    -15.00"}});
  expectLine(s, "ESTIMATED APPRECIATION ",
             {{27, "   0.0%"}, {40, "THE GAIN(-LOSS)AFTER INCOME"}, {70, "     35.00"}});
}

// Plain property grows on the dollars invested: 500 + 10% = 550. Answer 1 takes the percentage
// from the purchase price instead: 500 + 10% of 900 = 590. Answer 2 still brings up the price
// question, but the 900 has no effect. The gain takes off the 500 and the commission of 5.
TEST(InvestmentReport, AppreciableQuestionsAndValues) {
  const struct {
    const char* answers;
    bool asksPrice;
    const char* present;
    const char* gain;
  } cases[] = {{"10\n\n", false, "    550.00", "     45.00"},
               {"10\n1\n900\n", true, "    590.00", "     85.00"},
               {"10\n2\n900\n", true, "    550.00", "     45.00"}};
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    writeInvestment(root, "P1", testHeader(), {{"01/02/83", "500", "1", "5", ""}});
    auto run = runReport(root, "P1\n" + std::string(c.answers) + "\n", '4');
    EXPECT_TRUE(run.result.anyScreenContains("** IF REMAINING VALUE IS ZERO, ENTER DEPRECIATION AS -100 **"));
    EXPECT_TRUE(run.result.anyScreenContains("ENTER THE TOTAL ESTIMATED APPRECIATION % OF THE INVESTMENT?"));
    EXPECT_TRUE(
        run.result.anyScreenContains("IF THIS IS MORTGAGED REAL PROPERTY PRESS 1, OTHERWISE PRESS ENTER?"));
    EXPECT_EQ(run.result.anyScreenContains("ENTER TOTAL PURCHASE PRICE W/O FEES (NOT DOWN PAYMENT)?"),
              c.asksPrice)
        << c.answers;
    const std::string s = reportScreen(run);
    expectLine(s, "INVESTED AMOUNT ", {{18, "     500.00"}, {70, c.present}});
    expectLine(s, "WITHDRAWN AMOUNT ", {{18, "       0.00"}, {70, c.gain}});
    expectLine(s, "ESTIMATED APPRECIATION ", {{27, "  10.0%"}});
  }
}

// A commission of 0.001 marks record 4 as the closing one. It is not listed, yet its -1,700
// counts: 1,500 - 1,700 = -200. Record 5 is not read into the totals, so the invested amount stays
// at 1,500 without its 999.
TEST(InvestmentReport, ClosingRecordEndsTheListing) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writeInvestment(root, "P1", testHeader(),
                  {{"01/02/83", "1000", "1", "10", ""},
                   {"02/02/83", "500", "1", "5", ""},
                   {"03/02/83", "", "", "", "20"},
                   {"04/02/83", "-1700", "1", "0.001", ""},
                   {"05/02/83", "999", "1", "", ""}});
  const std::string s = reportScreen(runReport(root, "P1\n10\n\n\n", '4'));
  EXPECT_FALSE(lineStarting(s, "  3 ").empty());
  EXPECT_TRUE(lineStarting(s, "  4 ").empty());
  EXPECT_TRUE(lineStarting(s, "  5 ").empty());
  // Cumulative -200, commissions 15.001: gain 200 - 15.001.
  expectLine(s, std::string(21, ' ') + "-200.00", {{45, "    15.00"}});
  expectLine(s, "INVESTED AMOUNT ", {{18, "   1,500.00"}, {70, "      0.00"}});
  // The exact gain is 184.999, and 204.999 with the income of 20; the masks round them to 185.00
  // and 205.00.
  expectLine(s, "WITHDRAWN AMOUNT ", {{18, "  -1,700.00"}, {70, "    185.00"}});
  expectLine(s, "ESTIMATED APPRECIATION ", {{70, "    205.00"}});
}

// The last listed row number on a screen.
int lastRowOn(const std::string& screen) {
  // Rows are recognised by a blank in column 4 and a date starting with "01/" in column 5, so the
  // records must be dated in that way. The result is 0 when a screen has no such row.
  int last = 0;
  for (const auto& line : splitLines(screen))
    if (line.size() > 12 && line[3] == ' ' && line.substr(4, 3) == "01/") last = std::stoi(line.substr(0, 3));
  return last;
}

// Pauses follow printed rows and not record numbers. With record 3 deleted, the seventh row
// printed is record 8, and 14 rows later comes record 22 instead of 21.
TEST(InvestmentReport, ScreenPaging) {
  const struct {
    long deletedAt;  // 0: none
    int firstPause, secondPause;
  } cases[] = {{0, 7, 21}, {3, 8, 22}};
  for (const auto& c : cases) {
    std::vector<TransactionRecord> records;
    for (int n = 1; n <= 30 + (c.deletedAt ? 1 : 0); ++n)
      records.push_back(n == c.deletedAt ? TransactionRecord::deletionMark()
                                         : TransactionRecord{"01/01/83", "1", "1", "", ""});
    TempDir dir;
    const auto root = dir / "VORUR";
    writeInvestment(root, "S1", testHeader(), records);
    auto run = runReport(root, "S1\n1\n\n\n\n", '4');
    std::vector<int> pauses;
    for (const auto& d : run.result.dumps) {
      std::string last;  // the prompt being answered is the last line written
      for (const auto& line : splitLines(d.text))
        if (!line.empty()) last = line;
      if (last == "TO CONTINUE PRESS ENTER?") pauses.push_back(lastRowOn(d.text));
      // The minus sign keeps the prompt's ending in the same list as the row number, so one
      // comparison checks the order, the rows, the wording and that no third pause occurs.
      if (last == "TO CONTINUE PRESS ENTER.") pauses.push_back(-lastRowOn(d.text));
    }
    // The first pause asks with a question mark, the later ones with a point.
    EXPECT_EQ(pauses, (std::vector<int>{c.firstPause, -c.secondPause})) << c.deletedAt;
    EXPECT_EQ(lastRowOn(reportScreen(run)), 30 + (c.deletedAt ? 1 : 0));
  }
}

TEST(InvestmentReport, DispatchedByActionCodeOne) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writeInvestment(root, "S1", testHeader(), kStock);
  // The same report is reached through dispatchAction, with 1 as the action code. The function
  // takes nothing but the context, so the menu choice has to be put into the session before the
  // call.
  auto run = runInAccount(
      root, "S1\n11\n\n",
      [](Context& ctx) {
        ctx.session.masterChoice = '4';
        return dispatchAction(ctx);
      },
      1);
  EXPECT_EQ(run.place, Place::MasterMenu);
  EXPECT_FALSE(lineStarting(reportScreen(run), "  3 ").empty());
}

}  // namespace
}  // namespace kav
