// The printed investment report. Pages are 66 lines made with blank lines
// only (no form feed): the first carries 8 lines of header and headings
// and 44 rows, each later one 5 lines of page header and 45 rows.
#include "investments/printed_investment_report.h"

#include "investments/investment_report.h"
#include "investments/investment_rows.h"

namespace kav {

namespace {

constexpr int kRowsPerPage = 45;

// The lines of the paper for one kind of report.
struct PrintedLayout {
  bool units;
  std::vector<Line> headerBlock;  // line 1 is repeated on every page
  std::vector<Line> headings;     // line 1 gives way to the page line
};

PrintedLayout printedLayout(const Context& ctx, bool units, const InvestmentHeader& h, const std::string& name) {
  return {units, investmentHeaderLines(Destination::Printer, units, ctx.today, h, name),
          investmentHeadingLines(Destination::Printer, units)};
}

void printTop(PrinterPort& printer, const PrintedLayout& layout) {
  printLines(printer, layout.headerBlock);
  printLines(printer, layout.headings);
}

// Page breaks by the line index n - (deleted records met so far), checked
// before each record is read.
class PageBreaks {
 public:
  PageBreaks(PrinterPort& printer, const PrintedLayout& layout) : printer_(printer), layout_(layout) {}

  void beforeRecord(long n) {
    const long lineIndex = n - deleted_;
    // A deleted record right at a break leaves the index where it was;
    // that page has been started already.
    if (lineIndex % kRowsPerPage != 0 || lineIndex == lastBreak_) return;
    lastBreak_ = lineIndex;
    const long quotient = lineIndex / kRowsPerPage;
    printer_.blankLines(quotient == 1 ? 14 : 17);
    printLine(printer_, layout_.headerBlock[0]);
    printLine(printer_, investmentPageLine(layout_.units, quotient + 1));
    for (std::size_t i = 1; i < layout_.headings.size(); ++i) printLine(printer_, layout_.headings[i]);
  }
  void deletedRecord() { ++deleted_; }

 private:
  PrinterPort& printer_;
  const PrintedLayout& layout_;
  long deleted_ = 0;
  long lastBreak_ = 0;
};

// Prints the rows and the valuation; returns the stop position.
long printUnitReport(Context& ctx, const SelectedFile& file, const InvestmentHeader& header,
                     const ReportAnswers& answers) {
  PrinterPort& p = ctx.printer;
  const PrintedLayout layout = printedLayout(ctx, true, header, file.name);
  printTop(p, layout);
  UnitValuation valuation(reinvestFlagOf(header));
  PageBreaks breaks(p, layout);
  TransactionFile data(ctx, file.name);
  const long count = data.roundedCount();
  for (long n = 1; n <= count; ++n) {
    breaks.beforeRecord(n);
    const TransactionRecord record = data.read(n);
    if (isDeleted(record)) {
      breaks.deletedRecord();
      continue;
    }
    printLine(p, unitRowLine(Destination::Printer, valuation.add(n, record)));
  }
  data.close();
  printLines(p, unitTotalLines(Destination::Printer, valuation.value(answers.marketPrice)));
  return count + 1;
}

long printDollarReport(Context& ctx, const SelectedFile& file, const InvestmentHeader& header,
                       const ReportAnswers& answers) {
  PrinterPort& p = ctx.printer;
  const PrintedLayout layout = printedLayout(ctx, false, header, file.name);
  printTop(p, layout);
  DollarValuation valuation(reinvestFlagOf(header), file.typeCode == '1');
  PageBreaks breaks(p, layout);
  TransactionFile data(ctx, file.name);
  const long count = data.roundedCount();
  long stop = count + 1;
  for (long n = 1; n <= count; ++n) {
    breaks.beforeRecord(n);
    const TransactionRecord record = data.read(n);
    if (isDeleted(record)) {
      breaks.deletedRecord();
      continue;
    }
    const auto r = valuation.add(n, record);
    if (!r) {  // the closing marker: nothing after it is read
      stop = n;
      break;
    }
    printLine(p, dollarRowLine(Destination::Printer, *r));
  }
  data.close();
  printLines(p, dollarTotalLines(Destination::Printer, valuation.value(answers)));
  return stop;
}

}  // namespace

int paperAdvanceLines(long stopPosition) { return paperAdvanceLines(53, stopPosition, 0, 2); }

Place printInvestmentReport(Context& ctx, const SelectedFile& file, const std::optional<ReportAnswers>& takenOver) {
  Console& con = ctx.console;
  ctx.printer.namePrintout("investment-report");
  ReportAnswers answers = takenOver.value_or(ReportAnswers{});
  InvestmentHeader header;
  long stop = 0;
  if (isUnitTypeCode(file.typeCode)) {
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
      answers = askAppreciation(con, file.typeCode == '3',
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
