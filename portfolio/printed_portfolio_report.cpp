// The printed form of the portfolio report. A page is 66 lines made with
// blank lines only (no form feed): the first holds the title and the
// headings, each later one four lines of the break and the headings, and
// every page at most 53 rows, so that each begins at the top of its form.
#include "portfolio/printed_portfolio_report.h"

#include "core/function_keys.h"
#include "foundation/format_using.h"
#include "portfolio/portfolio_rows.h"
#include "portfolio/risk_table.h"

namespace kav {

namespace {

// Rows printed on a page; the next row starts a new page.
constexpr long kRowsPerPage = 53;

std::string fu(std::string_view mask, double value) { return formatUsing(mask, value); }

void printHeadings(PrinterPort& p) {
  printRow(p, {{1, "REC."}, {61, "NET"}, {74, "MARKET"}, {83, "PERCENT"}});
  printRow(p, {{1, "NO."}, {14, "INVESTMENT"}, {36, "FILE"}, {44, "HOLDINGS"}, {58, "INVESTED"}, {75, "VALUE"},
               {83, "INCREASE"}});
  printRow(p, {{1, std::string(32, '-')}, {36, "----"}, {41, std::string(13, '-')}, {57, std::string(10, '-')},
               {69, std::string(12, '-')}, {83, std::string(8, '-')}});
}

void printTitle(Context& ctx, const PortfolioSelection& selection) {
  PrinterPort& p = ctx.printer;
  printRow(p, {{31, std::string(selection.title)}});
  printRow(p, {{31, std::string(28, '=')}});
  printRow(p, {{24, "ACCOUNT NUMBER " + plainNumberText(ctx.session.accountNumber) + "  --  " +
                        ctx.session.accountName}});
  p.endLine();
  printHeadings(p);
}

void printPageBreak(PrinterPort& p) {
  p.endLine();
  printRow(p, {{33, "SEE NEXT PAGE"}});
  p.blankLines(8);
  printHeadings(p);
}

// The percentage increase of a stock or bond; the dollar types, and a row
// without a net amount invested, have none.
Placed increase(const PortfolioRow& row) {
  const bool unitType = !row.fileName.empty() && (row.fileName.front() == 'B' || row.fileName.front() == 'S');
  if (!unitType || row.netInvested == 0) return {87, "N/A"};
  return {83, fu("###.##", row.marketValue / row.netInvested * 100 - 100) + "%"};
}

void printPortfolioRow(PrinterPort& p, const PortfolioRow& row) {
  printRow(p, {{1, plainNumberText(double(row.number))}, {5, row.issueName},
               {36, row.fileName}, {41, fu("###,###.##", row.holdings)}, {52, std::string(row.unitLabel)},
               {57, fu("###,###.##", row.netInvested)}, {71, fu("###,###.##", row.marketValue)}, increase(row)});
}

void printTotals(PrinterPort& p, const PortfolioTotals& totals, const PortfolioSelection& selection) {
  printRow(p, {{54, fu("##,###,###.##", totals.netInvested)}, {68, fu("##,###,###.##", totals.marketValue)}});
  p.endLine();
  const auto percent = totals.percentageGain(selection);
  printRow(p, {{20, "PORTFOLIO GAIN OR -LOSS EXCL. OF COMMISSIONS"},
               {68, fu("##,###,###.##", totals.gain())},
               percent ? Placed{82, fu("####.##", *percent) + "%"} : Placed{87, "N/A"}});
}

}  // namespace

int portfolioPaperAdvanceLines(long rowsOnLastPage, bool riskTablePrinted) {
  return paperAdvanceLines(55, rowsOnLastPage, riskTablePrinted ? kRiskTableLines : 0, 1);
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
  printTitle(ctx, selection);
  PortfolioTotals totals;
  // Only printed rows fill a page: records left out take no room, and a
  // page is begun only for a row to print on it.
  long rowsOnPage = 0;
  {
    PortfolioFile file(ctx);
    const long count = file.recordCount();
    for (long n = 1; n <= count; ++n) {
      const auto row = listedRow(n, file.read(n), Destination::Printer, selection);
      if (!row) continue;
      if (rowsOnPage == kRowsPerPage) {
        printPageBreak(p);
        rowsOnPage = 0;
      }
      printPortfolioRow(p, *row);
      totals.add(*row);
      ++rowsOnPage;
    }
  }
  printRow(p, {{55, std::string(12, '-')}, {69, std::string(12, '-')}});

  if (!totals.anyRowListed) {
    con.beep();
    con.newLine();
    con.waitForEnter("THE PORTFOLIO HAS NO INVESTMENTS - PRESS ENTER");
    con.clear();
    return Place::MasterMenu;
  }
  printTotals(p, totals, selection);

  con.newLine();
  showRow(con, {{15, "TO PRINT TABLE OF RISKS ---- PRESS 1"}});
  con.at(15, "TO RETURN TO MASTER MENU --- PRESS ENTER");
  const bool table = con.readMenuKey().code() == '1';
  if (table)
    printRiskTable(ctx, totals);
  else
    con.newLine();  // the offer's line ends, so the advance's blank line shows
  paperAdvance(con, p, portfolioPaperAdvanceLines(rowsOnPage, table));
  return Place::MasterMenu;
}

}  // namespace kav
