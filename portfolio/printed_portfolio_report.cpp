// The printed form of the portfolio report. A page is 66 lines made with
// blank lines only (no form feed): the first holds the title and the
// headings, each later one four lines of the break and the headings, so
// that each begins at the top of its form.
#include "portfolio/printed_portfolio_report.h"

#include "core/function_keys.h"
#include "core/paginator.h"
#include "portfolio/portfolio_rows.h"
#include "portfolio/risk_table.h"

namespace kav {

namespace {

// Every page holds 53 rows; a later page begins with its note, a feed and
// the headings again. Only printed rows fill a page: records left out take
// no room, and a page is begun only for a row to print on it.
constexpr PageRules kPortfolioPages{.firstPageLimit = 53,
                                    .laterPageLimit = 53,
                                    .firstRowCount = 1,
                                    .firstFeed = 8,
                                    .laterFeed = 8,
                                    .note = {.blankLineBefore = true, .column = 33, .text = "SEE NEXT PAGE"}};
// Fed after the rows of the last page and the table of risks.
constexpr PaperAdvanceRule kPortfolioAdvance{.pageLines = 55, .fewest = 1};

}  // namespace

int portfolioPaperAdvanceLines(long rowsOnLastPage, bool riskTablePrinted) {
  return kPortfolioAdvance.lines(rowsOnLastPage, riskTablePrinted ? kRiskTableLines : 0);
}

Place printPortfolio(Context& ctx) {
  Console& con = ctx.console;
  PrinterPort& p = ctx.printer;
  const FunctionKeyScope keys(con.traps(), KeyContext::PortfolioMenu);
  const auto chosen = showPortfolioMenu(con);
  if (!chosen) return Place::MasterMenu;
  const PortfolioSelection& selection = *chosen;

  con.clear();
  p.namePrintout("portfolio");
  printRows(p, portfolioTitleLines(ReportForm::Printer, selection.title, ctx.today,
                                   ctx.session.accountNumber, ctx.session.accountName));
  printRows(p, portfolioHeadingLines(ReportForm::Printer));
  PortfolioTotals totals;
  Paginator pages(p, LineStyle::Row, kPortfolioPages,
                  [](long) { return portfolioHeadingLines(ReportForm::Printer); });
  {
    PortfolioFile file(ctx);
    const long count = file.recordCount();
    for (long n = 1; n <= count; ++n) {
      const auto row = listedRow(n, file.look(n), ReportForm::Printer, selection);
      if (!row) continue;
      pages.beforeRow();
      printRow(p, portfolioRowLine(ReportForm::Printer, *row));
      pages.rowPrinted();
      totals.add(*row);
    }
  }
  printRow(p, portfolioTotalsRule(ReportForm::Printer));

  if (!totals.anyRowListed) {
    con.beep();
    con.newLine();
    con.waitForEnter("THE PORTFOLIO HAS NO INVESTMENTS - PRESS ENTER");
    con.clear();
    return Place::MasterMenu;
  }
  printRows(p, portfolioTotalLines(ReportForm::Printer, totals, selection));

  con.newLine();
  showRow(con, {{15, "TO PRINT TABLE OF RISKS ---- PRESS 1"}});
  con.at(15, "TO RETURN TO MASTER MENU --- PRESS ENTER");
  const bool table = con.readMenuKey().code() == '1';
  if (table)
    printRiskTable(ctx, totals);
  else
    con.newLine();  // the offer's line ends, so the advance's blank line shows
  paperAdvance(con, p, portfolioPaperAdvanceLines(pages.count(), table));
  return Place::MasterMenu;
}

}  // namespace kav
