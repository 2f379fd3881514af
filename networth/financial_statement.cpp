// The financial statement on the screen. A list pauses after every 16
// records counted: deleted assets count, investments without a market
// value do not; the liabilities do not pause.
#include "networth/financial_statement.h"

#include "networth/statement_figures.h"

namespace kav {

namespace {

// Used by the pager within a list and again below the totals of both asset lists.
constexpr std::string_view kContinue = "          PRESS ENTER TO CONTINUE.";

// Each asset list takes a new pager, so the count of 16 starts again with the investments.
ScreenPager statementPager(Console& con) { return ScreenPager(con, {16, kContinue, false}); }

// Fills totals.personal while listing. It has to run before showInvestments, whose total assets
// line includes this sum.
void showPersonalAssets(Context& ctx, StatementTotals& totals) {
  Console& con = ctx.console;
  con.clear();
  showRow(con, {{24, "*** PERSONAL FINANCIAL STATEMENT ***"}});
  showRow(con, {{1, "FOR -"}, {8, ctx.session.accountName}, {64, "DATE"}, {70, ctx.today}});
  showRow(con, {{1, std::string(79, '=')}});
  showRow(con, {{56, "LOWER  OF"}});
  showRow(con, {{1, "RN"}, {20, "PERSONAL ASSETS"}, {55, "COST-MARKET"}, {68, "MARKET VALUE"}});
  showRow(con, statementDashLine());
  ScreenPager pager = statementPager(con);
  forEachRecord<PersonalAssetRecord>(ctx, asset_layout::kFileName, [&](long n, const PersonalAssetRecord& r, bool) {
    pager.beforeRecord();
    // Counted before the deleted test: with 3 deleted among the first 16 records, the pause comes
    // after 13 visible rows.
    pager.rowListed();
    if (r.deleted()) return;
    const AssetValues v = valuesOf(r);
    totals.personal += v;
    showRow(con, statementItemLine(n, r.assetItem, v));
  });
  showRow(con, statementRules('-'));
  showRow(con, statementAmountsLine({{1, "TOTAL PERSONAL ASSETS"}}, totals.personal));
  con.newLine();
  con.print(kContinue);
  // The key's code is not looked at, so whichever key is returned moves on to the investments.
  con.readMenuKey();
}

// Adds to totals.investments and then shows the combined assets, which are complete only when the
// personal assets have been summed already.
void showInvestments(Context& ctx, StatementTotals& totals) {
  Console& con = ctx.console;
  con.clear();
  showRow(con, {{56, "LOWER  OF"}});
  showRow(con, {{1, "RN"}, {19, "INVESTMENT ASSETS"}, {55, "COST-MARKET"}, {68, "MARKET VALUE"}});
  showRow(con, statementDashLine());
  ScreenPager pager = statementPager(con);
  {
    // The inner block ends the file object's life before the totals and the prompt, which need
    // only the sums.
    PortfolioFile file(ctx);
    const long count = file.recordCount();
    for (long n = 1; n <= count; ++n) {
      pager.beforeRecord();
      // A view over the record's bytes where they lie, not a copy, so it is used within this turn
      // of the loop and not kept.
      const PortfolioView r = file.look(n);
      // Left before rowListed, so a record without a market value takes none of the 16 places.
      if (r.marketValue() == 0) continue;
      pager.rowListed();
      // This test comes after the count: a record with a market value that is not listed still
      // uses up a place, though it shows no row and adds nothing to the total.
      if (!listedInStatement(r)) continue;
      const AssetValues v = valuesOf(r);
      totals.investments += v;
      showRow(con, statementItemLine(n, r.issueName, v));
    }
  }
  showRow(con, statementRules('-'));
  showRow(con, statementAmountsLine({{1, "TOTAL INVESTMENTS"}}, totals.investments));
  con.newLine();
  showRow(con, statementAmountsLine({{1, "TOTAL ASSETS  (PERSONAL AND INVESTMENT ASSETS)"}}, totals.assets()));
  showRow(con, statementRules('='));
  con.waitForEnter(kContinue, false);
}

void showLiabilities(Context& ctx, StatementTotals& totals) {
  Console& con = ctx.console;
  con.clear();
  con.newLine();
  showRow(con, {{1, "RN"}, {19, "LIABILITIES"}, {56, "LIABILITY"}, {70, "LIABILITY"}});
  showRow(con, statementDashLine());
  forEachRecord<LiabilityRecord>(ctx, liability_layout::kFileName, [&](long n, const LiabilityRecord& r, bool) {
    totals.liabilities += r.liabilityAmount;
    if (r.deleted()) return;
    // A liability has a single amount, which fills both columns: 5000 shows as 5000 and 5000. The
    // total below and the summary do the same.
    showRow(con, statementItemLine(n, r.liabilityItem, {r.liabilityAmount, r.liabilityAmount}));
  });
  showRow(con, statementRules('-'));
  showRow(con, statementAmountsLine({{1, "TOTAL LIABILITIES"}}, {totals.liabilities, totals.liabilities}));
  con.blankLines(2);
  con.waitForEnter("PRESS ENTER FOR THE FINANCIAL STATEMENT SUMMARY", false);
}

// Reads no file: each figure comes from the sums the three lists left in totals.
void showSummary(Console& con, const StatementTotals& totals) {
  con.clear();
  con.blankLines(5);
  const std::string stars(41, '*');
  showRow(con, {{18, stars}});
  showRow(con, {{18, "*****  FINANCIAL STATEMENT SUMMARY  *****"}});
  showRow(con, {{18, stars}});
  con.newLine();
  showRow(con, {{56, "LOWER  OF"}});
  showRow(con, {{12, "ASSETS, LIABILITIES & NETWORTH"}, {55, "COST-MARKET"}, {68, "MARKET VALUE"}});
  Line dashes = {{4, std::string(46, '-')}};
  // The rules join the caption's dashes, 46 of them from column 4 to 49, in one Line so that all
  // print on the same row.
  for (const Placed& rule : statementRules('-')) dashes.push_back(rule);
  showRow(con, dashes);
  showRow(con, statementAmountsLine({{1, "   TOTAL PERSONAL ASSETS"}}, totals.personal));
  showRow(con, statementAmountsLine({{1, "   TOTAL INVESTMENT ASSETS"}}, totals.investments));
  showRow(con, statementRules('='));
  showRow(con, statementAmountsLine({{1, "   TOTAL ASSETS  (PERSONAL AND INVESTMENT ASSETS)"}}, totals.assets()));
  showRow(con, statementAmountsLine({{1, "   TOTAL LIABILITIES"}}, {totals.liabilities, totals.liabilities}));
  showRow(con, statementRules('='));
  showRow(con, statementAmountsLine({{1, "   NET WORTH  ***********************************"}}, totals.netWorth()));
  con.newLine();
  con.waitForEnter("          TO RETURN TO THE NETWORTH MENU PRESS ENTER.", false);
}

}  // namespace

// Each call starts with new totals, so a second showing doesn't add to the first. The three lists
// fill them in turn, and the summary must come last because it shows all three sums.
void showFinancialStatement(Context& ctx) {
  StatementTotals totals;
  showPersonalAssets(ctx, totals);
  showInvestments(ctx, totals);
  showLiabilities(ctx, totals);
  showSummary(ctx.console, totals);
}

}  // namespace kav
