// The financial statement on the screen: which records are listed, the
// lower-of-cost-or-market values, the pauses and their counting, the
// totals and the summary.
#include "networth/financial_statement.h"

#include "tests/networth/net_worth_fixture.h"

namespace kav::testing {
namespace {

// Through a statement whose lists need no pause, and out of the program.
constexpr std::string_view kWholeStatement =
    "0"        // screen the financial statement
    "\n"       // after the personal assets (a key)
    "\n"       // after the investments
    "\n"       // after the liabilities
    "\n";      // after the summary: the menu again

// Each test writes record files, runs the whole program on a script of keys, and picks the pages
// out of the screen dumps by text that marks them. A page is looked up by its total line, so the
// dump found is one where the list is already complete.
class Statement : public NetWorthTest {
 protected:
  // The keys must end at the NETWORTH MENU, because kLeave starts with the P that is pressed
  // there. A list that pauses needs one more Enter than kWholeStatement holds.
  RunResult statement(std::string_view keys = kWholeStatement) const {
    return run(std::string(keys) + std::string(kLeave));
  }
  // The summary repeats this total line with a three-blank indent. The lookup still gives the
  // assets page because that page is dumped earlier and the first match wins.
  static std::string assetsPage(const RunResult& r) { return firstScreenWith(r, "TOTAL PERSONAL ASSETS"); }
  static std::string investmentsPage(const RunResult& r) { return firstScreenWith(r, "TOTAL INVESTMENTS"); }
  static std::string liabilitiesPage(const RunResult& r) { return firstScreenWith(r, "TOTAL LIABILITIES"); }
  // The two blanks and the star matter: the liabilities page ends with a prompt containing
  // FINANCIAL STATEMENT SUMMARY, and without them that earlier page would be found.
  static std::string summary(const RunResult& r) { return firstScreenWith(r, "FINANCIAL STATEMENT SUMMARY  *"); }
};

TEST_F(Statement, EachAssetAtTheLowerOfCostOrMarketAndAtMarket) {
  // HOUSE has cost 5000 and market 4000, so 4000 stands in both columns. CAR has cost 3000 and
  // market 4500, so the lower column takes 3000 and the market column 4500.
  put("ASSETS", assetBytes("HOUSE", 5000, 4000) + assetBytes("CAR", 3000, 4500));
  const RunResult r = statement();
  EXPECT_EQ(r.status, 0);
  const std::string page = assetsPage(r);
  const std::string house = rowStarting(page, " 1   HOUSE");
  EXPECT_EQ(columns(house, 53), "     4,000.00") << page;
  EXPECT_EQ(columns(house, 67), "     4,000.00") << page;
  const std::string car = rowStarting(page, " 2   CAR");
  EXPECT_EQ(columns(car, 53), "     3,000.00") << page;
  EXPECT_EQ(columns(car, 67), "     4,500.00") << page;
  const std::string total = rowStarting(page, "TOTAL PERSONAL ASSETS");
  // Width 27 takes both figures at once: 13 columns, a blank, 13 columns. The lower column adds
  // 4000 + 3000, the market column 4000 + 4500.
  EXPECT_EQ(columns(total, 53, 27), "     7,000.00      8,500.00");
  // Six heading rows, two assets, the rule, the total and a blank line put the prompt on row 12.
  EXPECT_EQ(RunResult::row(page, 12), "          PRESS ENTER TO CONTINUE.") << page;
}

TEST_F(Statement, DeletedRecordsAreLeftOutButABlankLiabilityStillCounts) {
  // The asset with the blank item is left out of the totals too: 100 + 10 gives 110 and 100 + 20
  // gives 120, without its 50.
  put("ASSETS", assetBytes("BONDS", 100, 100) + assetBytes("", 50, 50) + assetBytes("ART", 10, 20));
  // The blank liability gets no row, yet its 250 is in the total: 500 + 250 + 25 = 775.
  put("LIABIL", liabilityBytes("LOAN", 500) + liabilityBytes("", 250) + liabilityBytes("CARD", 25));
  const RunResult r = statement();
  const std::string assets = assetsPage(r);
  EXPECT_FALSE(rowStarting(assets, " 1   BONDS").empty());
  EXPECT_TRUE(rowStarting(assets, " 2 ").empty()) << assets;
  // ART keeps number 3: the number is the record's place in the file, not a count of the rows
  // shown.
  EXPECT_FALSE(rowStarting(assets, " 3   ART").empty());
  EXPECT_EQ(columns(rowStarting(assets, "TOTAL PERSONAL ASSETS"), 53, 27), "       110.00        120.00");
  const std::string liabilities = liabilitiesPage(r);
  EXPECT_EQ(columns(rowStarting(liabilities, " 1   LOAN"), 53, 27), "       500.00        500.00");
  EXPECT_TRUE(rowStarting(liabilities, " 2 ").empty()) << liabilities;
  EXPECT_FALSE(rowStarting(liabilities, " 3   CARD").empty());
  EXPECT_EQ(columns(rowStarting(liabilities, "TOTAL LIABILITIES"), 53, 27), "       775.00        775.00");
  const std::string end = summary(r);
  // 110 - 775 = -665 and 120 - 775 = -655, so the hidden liability lowers the net worth as well.
  EXPECT_EQ(columns(rowStarting(end, "   NET WORTH"), 53, 27), "      -665.00       -655.00") << end;
}

TEST_F(Statement, WhichPortfolioRecordsAreListed) {
  // The value is holdings times the valuation price, not the market price: DEPOSIT has market
  // price 0 and still shows 1000 x 1, and LAND shows 200 x 1.1 = 220. A zero market price drops
  // the stock and the bond but not the dollar type or the appreciable one. Holdings of 0.00099 are
  // dropped and 0.0011 kept, which brackets the threshold.
  put("ABC", portfolioBytes("ACME", 10, 100, 12, 12, 83) +               // 1 listed
                 portfolioBytes("STOCK WITHOUT PRICE", 10, 100, 0, 12, 83) +  // 2 stock, price 0
                 portfolioBytes("BOND WITHOUT PRICE", 10, 100, 0, 12, 66) +   // 3 bond, price 0
                 portfolioBytes("DEPOSIT", 1000, 1000, 0, 1, 68, "D1") +      // 4 dollar type, price 0
                 portfolioBytes("LAND", 200, 200, 0, 1.1, 80, "P1") +         // 5 appreciable
                 portfolioBytes("TINY", 0.0005, 1, 10, 10, 83) +              // 6 holdings 0.0005
                 portfolioBytes("AT THRESHOLD", 0.00099, 1, 10, 10, 83) +     // 7 holdings 0.00099
                 portfolioBytes("JUST ABOVE", 0.0011, 0.01, 10, 10, 83) +     // 8 listed
                 portfolioBytes("SOLD OUT", 0, 100, 10, 10, 83));             // 9 no market value
  const RunResult r = statement();
  EXPECT_EQ(r.status, 0);
  const std::string page = investmentsPage(r);
  std::vector<std::string> listed;
  // List rows carry a record number from the second column on, so a blank followed by a digit
  // tells them from headings, rules and totals. The cast is needed because isdigit is undefined
  // for negative char values.
  for (const auto& row : rowsOf(page))
    if (row.size() > 5 && row[0] == ' ' && std::isdigit(static_cast<unsigned char>(row[1]))) listed.push_back(row);
  // This has to stop the test on failure, since the lines below index four rows.
  ASSERT_EQ(listed.size(), 4u) << page;
  EXPECT_EQ(listed[0], " 1   ACME                                                  100.00        120.00");
  EXPECT_EQ(listed[1], " 4   DEPOSIT                                             1,000.00      1,000.00");
  EXPECT_EQ(listed[2], " 5   LAND                                                  200.00        220.00");
  EXPECT_EQ(columns(listed[3], 1, 15), " 8   JUST ABOVE");
  EXPECT_EQ(columns(listed[3], 53, 27), "         0.01          0.01");
  // The lower column is 100 + 1000 + 200 + 0.01. In the market column JUST ABOVE adds 0.0011 x 10
  // = 0.011, which is rounded for display.
  EXPECT_EQ(columns(rowStarting(page, "TOTAL INVESTMENTS"), 53, 27), "     1,300.01      1,340.01");
  EXPECT_EQ(columns(rowStarting(page, "TOTAL ASSETS  (PERSONAL AND INVESTMENT ASSETS)"), 53, 27),
            "     1,300.01      1,340.01");
}

// Deleted records count towards the sixteen although they print nothing. With 2, 5 and 9 deleted
// the pause still falls after record 16, with 16 - 3 = 13 rows on the screen.
TEST_F(Statement, TwentyAssetsPauseAfterTheSixteenthRecordCounted) {
  const struct {
    std::vector<int> deleted;
    std::size_t rowsBeforePause;
  } cases[] = {{{}, 16}, {{2, 5, 9}, 13}};
  for (const auto& c : cases) {
    std::string records;
    for (int n = 1; n <= 20; ++n) {
      const bool gone = std::find(c.deleted.begin(), c.deleted.end(), n) != c.deleted.end();
      records += gone ? assetBytes("", 0, 0) : assetBytes("ITEM " + std::to_string(n), n, n);
    }
    put("ASSETS", records);
    // Five Enters instead of the usual four, the extra one answering the pause within the asset
    // list.
    const RunResult r = statement(
        "0"      // screen the statement
        "\n"     // the pause before record 17
        "\n\n\n\n");
    EXPECT_EQ(r.status, 0);
    // The finished assets page shows the same prompt, but the pause is dumped before it, so the
    // first match is the pause.
    const std::string paused = firstScreenWith(r, "          PRESS ENTER TO CONTINUE.");
    std::size_t rows = 0;
    for (const auto& row : rowsOf(paused)) rows += columns(row, 6, 5) == "ITEM " ? 1 : 0;
    EXPECT_EQ(rows, c.rowsBeforePause) << paused;
    EXPECT_FALSE(rowStarting(paused, " 16  ITEM 16").empty()) << paused;
    EXPECT_TRUE(rowStarting(paused, " 17 ").empty()) << paused;
    // The prompt directly below item 16's figure, with no rule or total between, shows that this
    // is the pause and not the end of the list.
    EXPECT_NE(paused.find("16.00\n          PRESS ENTER TO CONTINUE.\n"), std::string::npos) << paused;
    // Record 20 on the finished page shows that the listing went on after the pause.
    EXPECT_FALSE(rowStarting(assetsPage(r), " 20  ITEM 20").empty());
  }
}

// An investment without a market value is not counted for the pause; one
// left out for another reason is.
TEST_F(Statement, InvestmentsPauseAfterSixteenCounted) {
  // Record 3 has no holdings and so no market value, and is not counted. Record 5 has holdings but
  // a zero price, and is counted though not listed. The sixteenth counted record is therefore
  // number 17.
  std::string records;
  for (int n = 1; n <= 20; ++n) {
    if (n == 3)
      records += portfolioBytes("NO VALUE", 0, 5, 1, 1, 83);
    else if (n == 5)
      records += portfolioBytes("NO PRICE", 5, 5, 0, 1, 83);
    else
      records += portfolioBytes("STOCK " + std::to_string(n), 1, 1, 1, 1, 83);
  }
  put("ABC", records);
  const RunResult r = statement(
      "0"        // screen the statement
      "\n"       // after the personal assets
      "\n"       // the pause before record 18
      "\n\n\n");
  EXPECT_EQ(r.status, 0);
  // The 1.00 in the search text ties the prompt to a stock's row. The assets page, empty here, has
  // a blank line above its prompt, and the finished investments page has a rule.
  const std::string paused = firstScreenWith(r, "1.00\n          PRESS ENTER TO CONTINUE.\n");
  EXPECT_FALSE(rowStarting(paused, " 17  STOCK 17").empty()) << paused;
  std::size_t rows = 0;
  for (const auto& row : rowsOf(paused)) rows += columns(row, 6, 6) == "STOCK " ? 1 : 0;
  // Records 1 to 17 less the two left out, 3 and 5.
  EXPECT_EQ(rows, 15u) << paused;
  EXPECT_TRUE(rowStarting(paused, " 18 ").empty()) << paused;
  // Twenty records less the two left out, at 1.00 each. Both stay out of the total as well as the
  // list.
  EXPECT_EQ(columns(rowStarting(investmentsPage(r), "TOTAL INVESTMENTS"), 53, 27), "        18.00         18.00");
}

TEST_F(Statement, WithoutAnyFileOnlyHeadingsAndZeros) {
  const RunResult r = statement();
  EXPECT_EQ(r.status, 0);
  // Showing the statement creates the three absent files, empty, in the account's directory.
  for (const char* name : {"ASSETS", "ABC", "LIABIL"}) {
    EXPECT_TRUE(fs::exists(file(name))) << name;
    EXPECT_EQ(bytes(name), "") << name;
  }
  // Ten lines of text and 15 line ends make up the 25 rows of a dump. The other two pages are
  // padded to 25 in the same way, so stray text below the prompt would fail the comparison.
  EXPECT_EQ(assetsPage(r),
            "                       *** PERSONAL FINANCIAL STATEMENT ***\n"
            "FOR -  MY ACCOUNT                                              DATE  01-02-2026\n"
            "===============================================================================\n"
            "                                                       LOWER  OF\n"
            "RN                 PERSONAL ASSETS                    COST-MARKET  MARKET VALUE\n"
            "---  -----------------------------------------       ------------  ------------\n"
            "                                                     ------------  ------------\n"
            "TOTAL PERSONAL ASSETS                                        0.00          0.00\n"
            "\n"
            "          PRESS ENTER TO CONTINUE.\n" +
                std::string(15, '\n'));
  EXPECT_EQ(investmentsPage(r),
            "                                                       LOWER  OF\n"
            "RN                INVESTMENT ASSETS                   COST-MARKET  MARKET VALUE\n"
            "---  -----------------------------------------       ------------  ------------\n"
            "                                                     ------------  ------------\n"
            "TOTAL INVESTMENTS                                            0.00          0.00\n"
            "\n"
            "TOTAL ASSETS  (PERSONAL AND INVESTMENT ASSETS)               0.00          0.00\n"
            "                                                     ============  ============\n"
            "          PRESS ENTER TO CONTINUE.\n" +
                std::string(16, '\n'));
  EXPECT_EQ(liabilitiesPage(r),
            "\n"
            "RN                LIABILITIES                          LIABILITY     LIABILITY\n"
            "---  -----------------------------------------       ------------  ------------\n"
            "                                                     ------------  ------------\n"
            "TOTAL LIABILITIES                                            0.00          0.00\n"
            "\n"
            "\n"
            "PRESS ENTER FOR THE FINANCIAL STATEMENT SUMMARY\n" +
                std::string(17, '\n'));
  EXPECT_EQ(columns(rowStarting(summary(r), "   NET WORTH"), 53, 27), "         0.00          0.00");
}

TEST_F(Statement, SummaryMatchesItsGoldenCopy) {
  // HOUSE is worth more than it cost and CAR less, so the lower column draws on cost for one and
  // market for the other. The blank record must leave no trace in the summary.
  put("ASSETS", assetBytes("HOUSE", 150000, 210000) + assetBytes("CAR", 18000, 9500) + assetBytes("", 0, 0));
  put("ABC", portfolioBytes("ACME TOOL CO.", 100, 1000, 11, 11, 83) +
                 portfolioBytes("SAVINGS ACCOUNT", 5000, 5000, 0, 1, 68, "D1"));
  put("LIABIL", liabilityBytes("MORTGAGE", 98000) + liabilityBytes("CAR LOAN", 4200.5));
  const RunResult r = statement();
  EXPECT_EQ(r.status, 0);
  expectGolden("financial_statement_summary", summary(r));
}

// A trailing partial record is not a record; arbitrary bytes are read as
// whatever they decode to, and the statement runs to its end.
TEST_F(Statement, PartialRecordsAndArbitraryBytesRunToTheEnd) {
  std::string noise;
  // 103 is the length of a portfolio record, so ABC gets four whole records and 17 bytes over. The
  // multiplier is odd, so every byte value turns up within 256 steps, and the bytes are the same
  // on each run.
  for (int i = 0; i < 103 * 4 + 17; ++i) noise += static_cast<char>((i * 37 + 11) % 256);
  put("ASSETS", assetBytes("HOUSE", 1, 1) + assetBytes("CAR", 2, 2) + std::string("PARTIAL RECORD"));
  put("ABC", noise);
  // A liability record is 51 bytes long: three whole ones and 20 bytes over.
  put("LIABIL", noise.substr(0, 51 * 3 + 20));
  const RunResult r = statement();
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(rowStarting(assetsPage(r), " 3 ").empty());
  EXPECT_FALSE(summary(r).empty());
  // Showing the statement must not rewrite the file, not even to drop its incomplete tail.
  EXPECT_EQ(bytes("ABC"), noise);
}

TEST_F(Statement, AmountsBeyondTheMaskShowTheOverflowForm) {
  // 2 to the 40th is a power of two, so the single-precision field holds it exactly and all its
  // digits can be checked.
  put("ASSETS", assetBytes("ESTATE", 0x1p40, 0x1p40));
  const RunResult r = statement();
  EXPECT_NE(summary(r).find("%1,099,511,627,776.00"), std::string::npos) << summary(r);
}

// A figure too wide for its mask moves what follows on its line, and the
// line is cut at the screen's width instead of running onto the next row.
TEST_F(Statement, AnOverflowingFigureKeepsItsLine) {
  put("ASSETS", assetBytes("ESTATE", 0x1p40, 0x1p40) + assetBytes("CAR", 100, 100));
  const RunResult r = statement();
  const std::string huge = "%1,099,511,627,776.00";
  const std::vector<std::string> rows = rowsOf(assetsPage(r));
  const auto estate = std::find_if(rows.begin(), rows.end(), [](const std::string& row) { return row.rfind(" 1 ", 0) == 0; });
  ASSERT_NE(estate, rows.end()) << assetsPage(r);
  // The figure takes 21 columns instead of 13. 52 columns of text, 21 for the first figure, a
  // blank and 6 characters of the second fill the 80 columns.
  EXPECT_EQ(*estate, columns(" 1   ESTATE", 1, 52) + huge + " " + huge.substr(0, 6));
  // CAR on the very next row shows that the cut figure did not spill over.
  ASSERT_NE(estate + 1, rows.end());
  EXPECT_EQ(columns(*(estate + 1), 1, 8), " 2   CAR");
  // The totals and the summary alike.
  EXPECT_EQ(rowStarting(assetsPage(r), "TOTAL PERSONAL ASSETS").size(), 80u);
  // The sum ends in 876, so CAR's 100 is not lost. Single precision has steps of 131072 at this
  // size, so the total has to be kept in a wider type.
  EXPECT_EQ(rowStarting(summary(r), "   TOTAL PERSONAL ASSETS"),
            columns("   TOTAL PERSONAL ASSETS", 1, 52) + "%1,099,511,627,876.00 %1,099");
}

TEST_F(Statement, F1LeavesItForTheMenu) {
  put("ASSETS", numberedAssets(2));
  // F1 is pressed at the four stops in turn: after the assets, the investments, the liabilities
  // and the summary. Two assets are too few to cause a pause in between.
  for (const char* keys : {"0<F1>", "0\n<F1>\n", "0\n\n<F1>\n", "0\n\n\n<F1>\n"}) {
    const RunResult r = run(std::string(keys) + std::string(kLeave));
    EXPECT_EQ(r.status, 0) << keys;
    ASSERT_GE(r.dumps.size(), 4u);
    // kLeave's three keys account for the last three dumps, so the fourth from the end is the
    // screen on which P was pressed. The size check above keeps the unsigned subtraction from
    // wrapping.
    EXPECT_TRUE(isNetWorthMenu(r.dumps[r.dumps.size() - 4].text)) << keys;
  }
}

}  // namespace
}  // namespace kav::testing
