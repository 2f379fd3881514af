// The financial statement on paper: its layout (golden), and each page
// break where the line count puts it.
#include "networth/financial_statement.h"

#include "tests/networth/net_worth_fixture.h"

namespace kav::testing {
namespace {

constexpr std::string_view kPrint =
    "1"        // hard print the financial statement
    "\n";      // PRESS ENTER WHEN READY

class PrintedStatement : public NetWorthTest {
 protected:
  std::vector<std::string> print() const {
    const RunResult r = run(std::string(kPrint) + std::string(kLeave));
    EXPECT_EQ(r.status, 0);
    return printoutLines(r.printer);
  }
};

// The index of the first line that holds `text` at `column`; -1 if none.
long lineWith(const std::vector<std::string>& lines, std::string_view text, int column = 1, long from = 0) {
  for (long i = from; i < long(lines.size()); ++i)
    if (columns(lines[std::size_t(i)], column, text.size()) == text) return i;
  return -1;
}

bool blank(const std::vector<std::string>& lines, long from, long count) {
  for (long i = from; i < from + count; ++i)
    if (i >= long(lines.size()) || !lines[std::size_t(i)].empty()) return false;
  return true;
}

std::string asText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

TEST_F(PrintedStatement, MatchesItsGoldenCopy) {
  put("ASSETS", numberedAssets(45));
  put("ABC", portfolioBytes("ACME TOOL CO.", 100, 1000, 11, 11, 83) +
                 portfolioBytes("SAVINGS ACCOUNT", 5000, 5000, 0, 1, 68, "D1"));
  put("LIABIL", liabilityBytes("MORTGAGE", 98000) + liabilityBytes("", 0) + liabilityBytes("CAR LOAN", 4200.5));
  expectGolden("printed_financial_statement", asText(print()));
}

TEST_F(PrintedStatement, FortyFivePersonalAssetsBreakBeforeTheFortySecond) {
  const struct {
    std::string assets;
    const char* firstOnNewPage;
  } cases[] = {
      {numberedAssets(45), "42  ITEM 42"},
      // An asset without a market value is printed, so it takes its line.
      {numberedAssets(4) + assetBytes("NO VALUE", 10, 0) + numberedAssets(45).substr(5 * 63), "42  ITEM 42"},
      // A deleted one is not, so it takes none.
      {numberedAssets(4) + assetBytes("", 10, 10) + numberedAssets(46).substr(5 * 63), "43  ITEM 43"},
  };
  for (const auto& c : cases) {
    put("ASSETS", c.assets);
    const auto lines = print();
    const long see = lineWith(lines, "SEE NEXT PAGE FOR MORE PERSONAL ASSETS.", 15);
    ASSERT_GT(see, 1) << c.firstOnNewPage;
    EXPECT_TRUE(blank(lines, see - 1, 1)) << c.firstOnNewPage;
    EXPECT_TRUE(blank(lines, see + 1, 15)) << c.firstOnNewPage;
    EXPECT_EQ(lines[std::size_t(see + 16)], std::string(55, ' ') + "LOWER OF");
    EXPECT_EQ(lines[std::size_t(see + 17)],
              "RN             PERSONAL ASSETS (CONT.)                COST-MARKET  MARKET VALUE");
    EXPECT_EQ(columns(lines[std::size_t(see + 18)], 2, 11), c.firstOnNewPage);
    EXPECT_EQ(lineWith(lines, "SEE NEXT PAGE", 1, see + 1), -1);
    // Seven lines of heading, then 41 printed assets before the break.
    EXPECT_EQ(see - 1, 7 + 41) << c.firstOnNewPage;
  }
}

// Every printed item line counts, whatever its values, and only those: no
// page runs past its form because its records were worth nothing or were
// left out.
TEST_F(PrintedStatement, OnlyPrintedLinesCountForThePage) {
  const auto zeroValue = [](int n) { return assetBytes("ITEM " + std::to_string(n), 10, 0); };
  // A hundred assets without a market value break as any hundred do:
  // before the 42nd and, 44 lines into the new page, before the 86th.
  put("ASSETS", repeated(100, zeroValue));
  auto lines = print();
  const long first = lineWith(lines, "SEE NEXT PAGE FOR MORE PERSONAL ASSETS.", 15);
  ASSERT_EQ(first, 7 + 41 + 1);
  EXPECT_EQ(columns(lines[std::size_t(first + 18)], 2, 11), "42  ITEM 42");
  const long second = lineWith(lines, "SEE NEXT PAGE FOR MORE PERSONAL ASSETS.", 15, first + 1);
  ASSERT_GT(second, first);
  EXPECT_EQ(columns(lines[std::size_t(second + 18)], 2, 11), "86  ITEM 86");
  EXPECT_EQ(lineWith(lines, "SEE NEXT PAGE", 1, second + 1), -1);

  // Stocks without a market price have a market value but are not
  // listed: they take no line, and the first break still comes after 43
  // printed lines.
  put("ASSETS", "");
  const auto unpriced = [](int n) { return portfolioBytes("UNPRICED " + std::to_string(n), n, n, 0, 1, 83); };
  put("ABC", repeated(20, unpriced) + numberedStocks(80).substr(20 * 103));
  lines = print();
  const long cont = lineWith(lines, "RN            INVESTMENT ASSETS (CONT.)");
  ASSERT_GT(cont, 0);
  EXPECT_EQ(columns(lines[std::size_t(cont - 17)], 2, 12), "63  STOCK 63");
  EXPECT_EQ(lineWith(lines, "UNPRICED", 6), -1);
}

TEST_F(PrintedStatement, InvestmentsBreakAfterFortyThreeAndEveryFortyFiveAfter) {
  put("ABC", numberedStocks(100));
  const auto lines = print();
  const long first = lineWith(lines, "43  STOCK 43", 2);
  ASSERT_GT(first, 0);
  EXPECT_TRUE(blank(lines, first + 1, 15));
  EXPECT_EQ(lines[std::size_t(first + 16)], std::string(55, ' ') + "LOWER OF");
  EXPECT_EQ(lines[std::size_t(first + 17)],
            "RN            INVESTMENT ASSETS (CONT.)               COST-MARKET  MARKET VALUE");
  EXPECT_EQ(lines[std::size_t(first + 18)],
            "---  -----------------------------------------       ------------  ------------");
  EXPECT_EQ(columns(lines[std::size_t(first + 19)], 2, 12), "44  STOCK 44");
  // Later breaks feed 18 blank lines.
  const long second = lineWith(lines, "90  STOCK 90", 2);
  ASSERT_GT(second, first);
  EXPECT_TRUE(blank(lines, second + 1, 18));
  EXPECT_EQ(lines[std::size_t(second + 19)], std::string(55, ' ') + "LOWER OF");
  EXPECT_EQ(columns(lines[std::size_t(second + 22)], 2, 12), "91  STOCK 91");
  // 15 blank lines, 3 of heading, records 44 to 90.
  EXPECT_EQ(second - first, 15 + 3 + 47);
}

// The liabilities move to a new page when the investments end with a
// line count from 33 to 43; otherwise they break once, at a count of 36.
TEST_F(PrintedStatement, WhereTheLiabilitiesBreak) {
  const struct {
    int investments;
    std::string liabilities;
    long movedWithBlankLines;  // -1: not moved
    const char* firstAfterBreak;  // nullptr: no liability break
  } cases[] = {
      {40, numberedLiabilities(8), 12, nullptr},
      {43, numberedLiabilities(8), 9, nullptr},
      {33, numberedLiabilities(8), 19, nullptr},
      {32, numberedLiabilities(8), -1, " 4   DEBT 4"},
      {30, numberedLiabilities(8), -1, " 6   DEBT 6"},
      // A deleted liability is not printed and takes no line.
      {30, liabilityBytes("DEBT 1", 1) + liabilityBytes("", 0) + numberedLiabilities(8).substr(2 * 51),
       -1, " 7   DEBT 7"},
      // Nor does one where the count would reach 36: the next printed one breaks.
      {30, numberedLiabilities(5) + liabilityBytes("", 0) + numberedLiabilities(8).substr(6 * 51), -1, " 7   DEBT 7"},
      // A break on the last investment restarts the count at -3.
      {44, numberedLiabilities(8), -1, nullptr},
  };
  for (const auto& c : cases) {
    put("ABC", numberedStocks(c.investments));
    put("LIABIL", c.liabilities);
    const auto lines = print();
    const std::string tag = std::to_string(c.investments) + " investments";
    const long heading = lineWith(lines, "RN                   LIABILITIES");
    ASSERT_GT(heading, 0) << tag;
    const long moved = lineWith(lines, "SEE NEXT PAGE FOR LIABILITIES.", 20);
    if (c.movedWithBlankLines < 0) {
      EXPECT_EQ(moved, -1) << tag;
      EXPECT_TRUE(blank(lines, heading - 1, 1)) << tag;
      EXPECT_EQ(columns(lines[std::size_t(heading - 2)], 54, 26), "============  ============") << tag;
    } else {
      EXPECT_EQ(heading - moved - 1, c.movedWithBlankLines) << tag;
      EXPECT_TRUE(blank(lines, moved + 1, c.movedWithBlankLines)) << tag;
    }
    const long cont = lineWith(lines, "RN               LIABILITIES (CONT.)");
    if (!c.firstAfterBreak) {
      EXPECT_EQ(cont, -1) << tag;
      continue;
    }
    ASSERT_GT(cont, heading) << tag;
    EXPECT_TRUE(blank(lines, cont - 12, 12)) << tag;
    EXPECT_EQ(lines[std::size_t(cont)],
              "RN               LIABILITIES (CONT.)                   LIABILITY     LIABILITY");
    EXPECT_EQ(lines[std::size_t(cont + 1)],
              "---  ----------------------------------------        ------------  ------------");
    EXPECT_EQ(columns(lines[std::size_t(cont + 2)], 1, 11), c.firstAfterBreak) << tag;
  }
}

TEST_F(PrintedStatement, TwoPrintoutsInARowBreakAlike) {
  put("ASSETS", numberedAssets(45));
  put("ABC", numberedStocks(50));
  put("LIABIL", numberedLiabilities(10));
  const RunResult r = run(std::string(kPrint) + std::string(kPrint) + std::string(kLeave));
  EXPECT_EQ(r.status, 0);
  const auto second = r.printer.find('\x1b', 1);
  ASSERT_NE(second, std::string::npos);
  const std::string one = r.printer.substr(0, second);
  EXPECT_EQ(one, r.printer.substr(second));
  EXPECT_NE(one.find("SEE NEXT PAGE FOR MORE PERSONAL ASSETS."), std::string::npos);
  EXPECT_NE(one.find("INVESTMENT ASSETS (CONT.)"), std::string::npos);
}

// A figure too wide for its mask moves what follows on its line; nothing
// goes to a line of its own.
TEST_F(PrintedStatement, AnOverflowingFigureKeepsItsLine) {
  put("ASSETS", assetBytes("ESTATE", 0x1p40, 0x1p40) + assetBytes("CAR", 100, 100));
  const auto lines = print();
  const long estate = lineWith(lines, " 1   ESTATE");
  ASSERT_GT(estate, 0);
  const std::string huge = "%1,099,511,627,776.00";
  EXPECT_EQ(lines[std::size_t(estate)], columns(" 1   ESTATE", 1, 52) + huge + " " + huge);
  EXPECT_EQ(columns(lines[std::size_t(estate + 1)], 1, 8), " 2   CAR");
}

TEST_F(PrintedStatement, WithoutAnyFileTheNetWorthIsZero) {
  const auto lines = print();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(columns(lines[lines.size() - 2], 1, 79),
            "NET WORTH  **********************************                0.00          0.00");
  EXPECT_EQ(lineWith(lines, " 1 "), -1);
}

}  // namespace
}  // namespace kav::testing
