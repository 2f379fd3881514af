// The printed investment report. Pages are 66 lines made with blank lines
// only (no form feed): the first carries 8 lines of header and headings
// and 44 rows, each later one 5 lines of page header and 45 rows.
#include "investments/printed_investment_report.h"

#include <functional>

#include "foundation/format_using.h"
#include "investments/investment_report.h"

namespace kav {

namespace {

constexpr int kRowsPerPage = 45;

std::string fu(std::string_view mask, double value) { return formatUsing(mask, value); }
std::string fuSingle(std::string_view mask, double value) {
  return formatUsing(mask, value, Precision::Single);
}

// The column layout of one kind of report.
struct PrintedLayout {
  std::vector<Line> headerBlock;  // line 1 is repeated on every page
  std::vector<Line> headings;     // line 1 gives way to the page line
  std::function<Line(long page)> pageLine;
};

PrintedLayout unitLayout(const Context& ctx, const InvestmentHeader& h, const std::string& name) {
  PrintedLayout l;
  l.headerBlock = {
      {{1, "ISSUE --- "}, {11, h.issueName}, {48, "DATE " + ctx.today}, {77, "FILE - "}, {85, name}},
      {{1, "HELD BY - "}, {11, h.owner}, {38, "RISK FACTOR - "}, {52, h.riskFactor}, {66, "REINVEST INCOME -"},
       {84, reinvestText(h)}},
      {{1, "COMMENT - "}, {11, h.comment1}},
      {{1, "COMMENT - "}, {11, h.comment2}},
  };
  const Line headingRest = {{19, "SHARES"}, {49, "INVESTED"}, {62, "COMM."}, {70, "INTEREST"}};
  l.headings = {
      headingRest,
      {{1, "REC."}, {19, "BOUGHT"}, {30, "SHARES"}, {51, "-SOLD"}, {63, "OR"}, {73, "OR"}, {85, "NET"}},
      {{1, "NO."}, {7, "DATE"}, {19, "-SOLD"}, {31, "HELD"}, {41, "PRICE"}, {49, "$ AMOUNT"}, {60, "EXPENSE"},
       {70, "DIVIDEND"}, {82, "INVESTED"}},
      {{1, "---"}, {5, "--------"}, {15, "----------"}, {27, "---------"}, {37, "---------"}, {47, "----------"},
       {58, "---------"}, {69, "---------"}, {81, "----------"}},
  };
  l.pageLine = [headingRest](long page) {
    Line line = {{1, "** PAGE"}, {8, plainNumberText(double(page))}, {11, "**"}};
    line.insert(line.end(), headingRest.begin(), headingRest.end());
    return line;
  };
  return l;
}

PrintedLayout dollarLayout(const Context& ctx, const InvestmentHeader& h, const std::string& name) {
  PrintedLayout l;
  l.headerBlock = {
      {{4, "ISSUE --- "}, {15, h.issueName}, {51, "DATE " + ctx.today}, {74, "FILE - "}, {82, name}},
      {{4, "HELD BY - "}, {15, h.owner}, {39, "RISK FACTOR - "}, {53, h.riskFactor}, {63, "REINVEST INCOME -"},
       {81, reinvestText(h)}},
      {{4, "COMMENT - "}, {15, h.comment1}},
      {{4, "COMMENT - "}, {15, h.comment2}},
  };
  const Line headingRest = {{27, "DOLLARS"}, {39, "CUMULATIVE"}, {53, "COMM."}, {62, "INTEREST"}};
  l.headings = {
      headingRest,
      {{4, "REC."}, {26, "INVESTED"}, {39, "INVESTMENT"}, {54, "OR"}, {62, "OR OTHER"}, {78, "NET"}},
      {{4, "NO."}, {12, "DATE"}, {25, "-RETURNED"}, {41, "DOLLARS"}, {51, "EXPENSE"}, {63, "INCOME"},
       {75, "INVESTED"}},
      {{4, "---"}, {10, "--------"}, {23, "-----------"}, {38, "-----------"}, {50, "--------"},
       {61, "---------"}, {74, "----------"}},
  };
  l.pageLine = [headingRest](long page) {
    Line line = {{4, "** PAGE"}, {11, plainNumberText(double(page))}, {14, "**"}};
    line.insert(line.end(), headingRest.begin(), headingRest.end());
    return line;
  };
  return l;
}

void printTop(PrinterPort& printer, const PrintedLayout& layout) {
  for (const auto& line : layout.headerBlock) printLine(printer, line);
  for (const auto& line : layout.headings) printLine(printer, line);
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
    printLine(printer_, layout_.pageLine(quotient + 1));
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
  const PrintedLayout layout = unitLayout(ctx, header, file.name);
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
    const UnitRow r = valuation.add(n, record);
    printLine(p, {{1, fu("###", double(r.number))}, {5, r.date}, {15, fu("###,###.##", r.amount)},
                  {27, fu("##,###.##", r.sharesHeld)}, {37, fu("#,###.###", r.price)},
                  {46, fu("####,###.##", r.dollarAmount)}, {58, fuSingle("##,###.##", r.commission)},
                  {68, fu("###,###.##", r.earnings)}, {81, fu("###,###.##", r.netInvested)}});
  }
  data.close();

  const UnitValuationResult v = valuation.value(answers.marketPrice);
  printLine(p, {{15, "----------"}, {58, "---------"}, {69, "---------"}});
  printLine(p, {{15, fu("###,###.##", v.totalShares)}, {58, fu("##,###.##", v.totalCommission)},
                {68, fu("###,###.##", v.totalEarnings)}});
  p.endLine();
  printLine(p, {{1, "THE PRESENT MARKET PRICE IS ---"},
                {34, fu("#,###.###", v.marketPrice) + "         THE MARKET VALUE IS ----"},
                {80, fu("####,###.##", v.marketValue)}});
  Line gainLine;
  if (v.showsBreakEven)
    gainLine = {{1, "BREAK EVEN SELLING PRICE IS -"}, {34, fu("#,###.###", v.breakEvenPrice)}};
  gainLine.push_back({52, "GAIN(-LOSS)AFTER COMM.-"});
  gainLine.push_back({80, fu("####,###.##", v.gainAfterCommission)});
  printLine(p, gainLine);
  printLine(p, {{52, "GAIN(-LOSS)AFTER INCOME- "}, {80, fu("####,###.##", v.gainAfterIncome)}});
  return count + 1;
}

long printDollarReport(Context& ctx, const SelectedFile& file, const InvestmentHeader& header,
                       const ReportAnswers& answers) {
  PrinterPort& p = ctx.printer;
  const PrintedLayout layout = dollarLayout(ctx, header, file.name);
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
    printLine(p, {{4, fu("###", double(r->number))}, {10, r->date}, {23, fu("####,###.##", r->amount)},
                  {38, fu("####,###.##", r->cumulative)}, {49, fuSingle("##,###.##", r->commission)},
                  {60, fu("###,###.##", r->earnings)}, {74, fu("###,###.##", r->netInvested)}});
  }
  data.close();

  const DollarValuationResult v = valuation.value(answers);
  printLine(p, {{23, "-----------"}, {50, "--------"}, {61, "---------"}});
  printLine(p, {{23, fu("####,###.##", v.cumulative)}, {49, fu("##,###.##", v.totalCommission)},
                {60, fu("###,###.##", v.totalEarnings)}});
  p.endLine();
  printLine(p, {{4, "INVESTED AMOUNT "}, {23, fu("####,###.##", v.investedAmount)},
                {46, "THE PRESENT VALUE-EQUITY "}, {74, fu("###,###.##", v.presentValue)}});
  printLine(p, {{4, "WITHDRAWN AMOUNT "}, {23, fu("####,###.##", v.withdrawnAmount)},
                {46, "GAIN OR(-LOSS)AFTER COMM."}, {74, fu("###,###.##", v.gainAfterCommission)}});
  printLine(p, {{4, "THE ESTIMATED APPRECIATION IS "}, {34, fu("####.#", v.appreciationPercent) + "%"},
                {46, "GAIN OR LOSS AFTER INCOME "}, {74, fu("###,###.##", v.gainAfterIncome)}});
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
