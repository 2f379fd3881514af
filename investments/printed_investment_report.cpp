// The printed investment report: pages of 66 lines made with blank lines.
#include "investments/printed_investment_report.h"

#include "core/paginator.h"
#include "investments/investment_report.h"
#include "investments/investment_rows.h"

namespace kav {

namespace {

// The first page holds 44 rows under its 8 lines of header and headings,
// each later one 45 under 5: the header's first line, the page line and
// the rest of the headings. A break is checked before each record is read,
// so a page may begin for a deleted record or the closing one.
constexpr PageRules kInvestmentPages{
    .firstPageLimit = 44, .laterPageLimit = 45, .firstRowCount = 1, .firstFeed = 14, .laterFeed = 17, .note = {}};
// Fed after the stop position (the record count + 1, or the closing
// record's number), not after the rows of the last page.
constexpr PaperAdvanceRule kInvestmentAdvance{.pageLines = 53, .fewest = 2};

// The lines of the paper for one kind of report.
struct PrintedLayout {
  bool units;
  std::vector<Line> headerBlock;  // line 1 is repeated on every page
  std::vector<Line> headings;     // line 1 gives way to the page line
};

PrintedLayout printedLayout(const Context& ctx, bool units, const InvestmentHeader& h, const std::string& name) {
  return {units, investmentHeaderLines(ReportForm::Printer, units, ctx.today, h, name),
          investmentHeadingLines(ReportForm::Printer, units)};
}

void printTop(PrinterPort& printer, const PrintedLayout& layout) {
  printLines(printer, layout.headerBlock);
  printLines(printer, layout.headings);
}

Paginator pagesOf(PrinterPort& printer, const PrintedLayout& layout) {
  return Paginator(printer, LineStyle::Placed, kInvestmentPages, [&layout](long page) {
    std::vector<Line> top{layout.headerBlock.front(), investmentPageLine(layout.units, page)};
    top.insert(top.end(), layout.headings.begin() + 1, layout.headings.end());
    return top;
  });
}

// Prints the rows and the valuation; returns the stop position.
long printUnitReport(Context& ctx, const SelectedFile& file, const InvestmentHeader& header,
                     const ReportAnswers& answers) {
  PrinterPort& p = ctx.printer;
  const PrintedLayout layout = printedLayout(ctx, true, header, file.name);
  printTop(p, layout);
  UnitValuation valuation(reinvestFlagOf(header));
  Paginator pages = pagesOf(p, layout);
  TransactionFile data(ctx, file.name);
  const long count = data.roundedCount();
  for (long n = 1; n <= count; ++n) {
    pages.beforeRow();
    const TransactionView record = data.look(n);
    if (isDeleted(record)) continue;
    printLine(p, unitRowLine(ReportForm::Printer, valuation.add(n, record)));
    pages.rowPrinted();
  }
  data.close();
  printLines(p, unitTotalLines(ReportForm::Printer, valuation.value(answers.marketPrice)));
  return count + 1;
}

long printDollarReport(Context& ctx, const SelectedFile& file, const InvestmentHeader& header,
                       const ReportAnswers& answers) {
  PrinterPort& p = ctx.printer;
  const PrintedLayout layout = printedLayout(ctx, false, header, file.name);
  printTop(p, layout);
  DollarValuation valuation(reinvestFlagOf(header), file.type == InvestmentType::Fixed);
  Paginator pages = pagesOf(p, layout);
  TransactionFile data(ctx, file.name);
  const long count = data.roundedCount();
  long stop = count + 1;
  for (long n = 1; n <= count; ++n) {
    pages.beforeRow();
    const TransactionView record = data.look(n);
    if (isDeleted(record)) continue;
    const auto r = valuation.add(n, record);
    if (!r) {  // the closing marker: nothing after it is read
      stop = n;
      break;
    }
    printLine(p, dollarRowLine(ReportForm::Printer, *r));
    pages.rowPrinted();
  }
  data.close();
  printLines(p, dollarTotalLines(ReportForm::Printer, valuation.value(answers)));
  return stop;
}

}  // namespace

int paperAdvanceLines(long stopPosition) { return kInvestmentAdvance.lines(stopPosition); }

Place printInvestmentReport(Context& ctx, const SelectedFile& file, const std::optional<ReportAnswers>& takenOver) {
  Console& con = ctx.console;
  ctx.printer.namePrintout("investment-report");
  ReportAnswers answers = takenOver.value_or(ReportAnswers{});
  InvestmentHeader header;
  long stop = 0;
  if (isUnitType(file.type)) {
    con.clear();
    con.blankLines(3);
    header = openInvestmentHeader(ctx, file.name);
    con.clear();
    if (!takenOver) {
      con.blankLines(2);
      con.printLine("YOU ARE DEALING WITH -- " + header.issueName);
      con.blankLines(2);
      answers.marketPrice = con.askNumber("WHAT IS THE PRESENT MARKET PRICE", true);
    }
    con.clear();
    stop = printUnitReport(ctx, file, header, answers);
  } else {
    if (!takenOver) {
      con.blankLines(3);
      answers = askAppreciation(con, file.type == InvestmentType::Appreciable,
                                "IF THIS IS MORTGAGED REAL PROPERTY PRESS 1: OTHERWISE PRESS ENTER");
      con.clear();
    }
    header = openInvestmentHeader(ctx, file.name);
    stop = printDollarReport(ctx, file, header, answers);
  }
  paperAdvance(con, ctx.printer, paperAdvanceLines(stop));
  return Place::MasterMenu;
}

}  // namespace kav
