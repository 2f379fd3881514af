// The screen form of the portfolio report. Only the complete portfolio is
// paged (16 rows at a time, under 8 lines of title and headings); a
// one-type report scrolls.
#include "portfolio/portfolio_report.h"

#include "core/function_keys.h"
#include "foundation/format_using.h"
#include "portfolio/portfolio_rows.h"
#include "portfolio/risk_chart.h"

namespace kav {

namespace {

constexpr int kRowsPerScreen = 16;

std::string fu(std::string_view mask, double value) { return formatUsing(mask, value); }

void showTitleAndHeadings(Context& ctx, const PortfolioSelection& selection) {
  Console& con = ctx.console;
  con.newLine();
  showRow(con, {{23, std::string(selection.title)}, {62, "DATE  "}, {68, ctx.today}});
  showRow(con, {{1, std::string(79, '=')}});
  showRow(con, {{16, "ACCOUNT NUMBER " + plainNumberText(ctx.session.accountNumber) + "  --  " +
                         ctx.session.accountName}});
  con.newLine();
  showRow(con, {{1, "REC."}, {60, "NET"}, {73, "MARKET"}});
  showRow(con, {{1, "NO."}, {15, "INVESTMENT"}, {36, "FILE"}, {43, "HOLDINGS"}, {57, "INVESTED"}, {74, "VALUE"}});
  showRow(con, {{1, "---"}, {5, std::string(30, '-')}, {36, "---- ------------"}, {54, "------------"},
                {67, "-------------"}});
}

void showPortfolioRow(Console& con, const PortfolioRow& row) {
  showRow(con, {{1, plainNumberText(double(row.number))}, {5, row.issueName}, {36, row.fileName},
                {40, fu("###,###.##", row.holdings)}, {51, std::string(row.unitLabel)},
                {53, fu("##,###,###.##", row.netInvested)}, {67, fu("##,###,###.##", row.marketValue)}});
}

void showTotals(Console& con, const PortfolioTotals& totals, const PortfolioSelection& selection) {
  showRow(con, {{53, fu("##,###,###.##", totals.netInvested)}, {67, fu("##,###,###.##", totals.marketValue)}});
  con.newLine();
  showRow(con, {{15, "PORTFOLIO GAIN OR -LOSS EXCLUSIVE OF COMMISSIONS"}, {67, fu("##,###,###.##", totals.gain())}});
  if (const auto percent = totals.percentageGain(selection))
    showRow(con, {{15, "PERCENTAGE GAIN OR -LOSS"}, {70, fu("###,###.##", *percent) + "%"}});
}

}  // namespace

Place screenPortfolio(Context& ctx) {
  Console& con = ctx.console;
  std::optional<PortfolioSelection> chosen;
  {
    const FunctionKeyScope keys(con.traps(), KeyContext::PortfolioMenu);
    chosen = showPortfolioMenu(con);
  }
  if (!chosen) return Place::MasterMenu;
  const PortfolioSelection& selection = *chosen;

  con.clear();
  showTitleAndHeadings(ctx, selection);
  PortfolioTotals totals;
  ScreenPager pager(con, {kRowsPerScreen, "TO CONTINUE PRESS ENTER.", false});
  {
    PortfolioFile file(ctx);
    const long count = file.recordCount();
    for (long n = 1; n <= count; ++n) {
      if (selection.complete()) pager.beforeRecord();
      const auto row = listedRow(n, file.read(n), Destination::Screen, selection);
      if (!row) continue;
      showPortfolioRow(con, *row);
      totals.add(*row);
      pager.rowListed();
    }
  }
  showRow(con, {{53, "-------------"}, {67, "-------------"}});

  if (!totals.anyRowListed) {
    con.beep();
    con.waitForEnter("THE PORTFOLIO HAS NO INVESTMENTS - PRESS ENTER FOR MENU");
    con.clear();
    return Place::MasterMenu;
  }
  showTotals(con, totals, selection);
  con.newLine();
  showRow(con, {{21, "FOR CHART OF RISKS ---------- PRESS 1"}});
  con.at(21, "TO RETURN TO MASTER MENU ---- PRESS ENTER");
  if (con.readMenuKey().code() == '1') return showRiskChart(ctx, totals);
  con.clear();
  return Place::MasterMenu;
}

}  // namespace kav
