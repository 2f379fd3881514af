// The screen form of the portfolio report. Only the complete portfolio is
// paged (16 rows at a time, under 8 lines of title and headings); a
// one-type report scrolls.
#include "portfolio/portfolio_report.h"

#include "core/function_keys.h"
#include "portfolio/portfolio_rows.h"
#include "portfolio/risk_chart.h"

namespace kav {

namespace {

// Runs the screen report from the menu to the closing offer. One pass over the file filters each
// record, shows it and adds it to the totals, which then feed the total lines and, if asked for,
// the risk chart.
constexpr int kRowsPerScreen = 16;

}  // namespace

Place screenPortfolio(Context& ctx) {
  Console& con = ctx.console;
  std::optional<PortfolioSelection> chosen;
  {
    // The inner block ends this scope with the menu, so the menu's function key handling does not
    // carry over into the report.
    const FunctionKeyScope keys(con.traps(), KeyContext::PortfolioMenu);
    chosen = showPortfolioMenu(con);
  }
  if (!chosen) return Place::MasterMenu;
  const PortfolioSelection& selection = *chosen;

  con.clear();
  showRows(con, portfolioTitleLines(ReportForm::Screen, selection.title, ctx.today,
                                    ctx.session.accountNumber, ctx.session.accountName));
  showRows(con, portfolioHeadingLines(ReportForm::Screen));
  PortfolioTotals totals;
  ScreenPager pager(con, {kRowsPerScreen, "TO CONTINUE PRESS ENTER.", false});
  {
    PortfolioFile file(ctx);
    const long count = file.recordCount();
    for (long n = 1; n <= count; ++n) {
      // This comes before the filter, so the pager is also called for records that are then
      // skipped, while rowListed counts the shown ones.
      if (selection.complete()) pager.beforeRecord();
      // The row's texts point into the record's bytes, which hold only until the next look, so the
      // row is shown and added within this pass.
      const auto row = listedRow(n, file.look(n), ReportForm::Screen, selection);
      if (!row) continue;
      showRow(con, portfolioRowLine(ReportForm::Screen, *row));
      totals.add(*row);
      pager.rowListed();
    }
  }
  showRow(con, portfolioTotalsRule(ReportForm::Screen));

  if (!totals.anyRowListed) {
    con.beep();
    con.waitForEnter("THE PORTFOLIO HAS NO INVESTMENTS - PRESS ENTER FOR MENU");
    con.clear();
    return Place::MasterMenu;
  }
  showRows(con, portfolioTotalLines(ReportForm::Screen, totals, selection));
  con.newLine();
  showRow(con, {{21, "FOR CHART OF RISKS ---------- PRESS 1"}});
  con.at(21, "TO RETURN TO MASTER MENU ---- PRESS ENTER");
  if (con.readMenuKey().code() == '1') return showRiskChart(ctx, totals);
  con.clear();
  return Place::MasterMenu;
}

}  // namespace kav
