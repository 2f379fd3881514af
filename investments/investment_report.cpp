// The investment report on the screen: questions, header block, headings,
// the rows with their paging pauses, totals and valuation, and the end
// prompt that may hand over to the printed report.
#include "investments/investment_report.h"

#include "foundation/format_using.h"
#include "investments/printed_investment_report.h"
#include "core/printer_setup.h"

namespace kav {

namespace {

std::string fu(std::string_view mask, double value) { return formatUsing(mask, value); }
// A record's commission is a single-precision value and shows as one.
std::string fuSingle(std::string_view mask, double value) {
  return formatUsing(mask, value, Precision::Single);
}

void showHeaderBlock(Context& ctx, const InvestmentHeader& h, const std::string& name) {
  Console& con = ctx.console;
  showLine(con, {{1, "ISSUE --- "}, {11, h.issueName}, {48, "DATE " + ctx.today}, {67, "FILE - "}, {75, name}});
  showLine(con, {{1, "HELD BY - "}, {11, h.owner}, {34, "RISK FACTOR- "}, {47, h.riskFactor},
                 {56, "REINVEST INCOME -"}, {74, reinvestText(h)}});
  showLine(con, {{1, "COMMENT - "}, {11, h.comment1}});
  showLine(con, {{1, "COMMENT - "}, {11, h.comment2}});
}

void showUnitHeadings(Console& con) {
  showLine(con, {{19, "SHARES"}, {50, "COMM."}, {60, "INTEREST"}});
  showLine(con, {{1, "REC."}, {19, "BOUGHT"}, {30, "SHARES"}, {51, "OR"}, {63, "OR"}, {74, "NET"}});
  showLine(con, {{1, "NO."}, {7, "DATE"}, {19, "-SOLD"}, {31, "HELD"}, {40, "PRICE"}, {49, "EXPENSE"},
                 {60, "DIVIDEND"}, {71, "INVESTED"}});
  showLine(con, {{1, "---"}, {5, "--------"}, {15, "----------"}, {27, "---------"}, {37, "---------"},
                 {47, "---------"}, {58, "----------"}, {70, "----------"}});
}

void showDollarHeadings(Console& con) {
  showLine(con, {{22, "DOLLARS"}, {34, "CUMULATIVE"}, {49, "COMM."}, {58, "INTEREST"}});
  showLine(con, {{1, "REC."}, {21, "INVESTED"}, {34, "INVESTMENT"}, {50, "OR"}, {58, "OR OTHER"}, {73, "NET"}});
  showLine(con, {{1, "NO."}, {8, "DATE"}, {20, "-RETURNED"}, {36, "DOLLARS"}, {47, "EXPENSE"}, {59, "INCOME"},
                 {71, "INVESTED"}});
  showLine(con, {{1, "---"}, {6, "--------"}, {19, "----------"}, {34, "----------"}, {47, "-------"},
                 {57, "---------"}, {70, "----------"}});
}

// The first pause comes after 7 listed rows, later ones after every
// further 14; deleted records do not count.
ScreenPager reportPager(Console& con) {
  return ScreenPager(con, {7, "TO CONTINUE PRESS ENTER", true}, {14, "TO CONTINUE PRESS ENTER.", false});
}

void showUnitReport(Context& ctx, const SelectedFile& file, const InvestmentHeader& header,
                    const ReportAnswers& answers) {
  Console& con = ctx.console;
  showHeaderBlock(ctx, header, file.name);
  showUnitHeadings(con);
  UnitValuation valuation(reinvestFlagOf(header));
  ScreenPager pager = reportPager(con);
  TransactionFile data(ctx, file.name);
  const long count = data.roundedCount();
  for (long n = 1; n <= count; ++n) {
    pager.beforeRecord();
    const TransactionRecord record = data.read(n);
    if (isDeleted(record)) continue;
    const UnitRow r = valuation.add(n, record);
    showLine(con, {{1, fu("###", double(r.number))}, {5, r.date}, {15, fu("###,###.##", r.amount)},
                   {27, fu("##,###.##", r.sharesHeld)}, {37, fu("#,###.###", r.price)},
                   {47, fuSingle("##,###.##", r.commission)}, {58, fu("###,###.##", r.earnings)},
                   {70, fu("###,###.##", r.netInvested)}});
    pager.rowListed();
  }
  data.close();

  const UnitValuationResult v = valuation.value(answers.marketPrice);
  showLine(con, {{15, "----------"}, {47, "---------"}, {58, "----------"}});
  showLine(con, {{15, fu("###,###.##", v.totalShares)}, {47, fu("##,###.##", v.totalCommission)},
                 {58, fu("###,###.##", v.totalEarnings)}});
  showLine(con, {{1, "THE PRESENT MARKET PRICE IS "}, {32, fu("#,###.###", v.marketPrice)},
                 {45, "THE MARKET VALUE IS "}, {70, fu("###,###.##", v.marketValue)}});
  Line gainLine;
  if (v.showsBreakEven)
    gainLine = {{1, "BREAK EVEN SELLING PRICE IS "}, {32, fu("#,###.###", v.breakEvenPrice)}};
  gainLine.push_back({45, "GAIN(-LOSS)AFTER COMM. "});
  gainLine.push_back({69, fu("####,###.##", v.gainAfterCommission)});
  showLine(con, gainLine);
  showLine(con, {{45, "GAIN(-LOSS)AFTER INCOME "}, {69, fu("####,###.##", v.gainAfterIncome)}});
}

void showDollarReport(Context& ctx, const SelectedFile& file, const InvestmentHeader& header,
                      const ReportAnswers& answers) {
  Console& con = ctx.console;
  showHeaderBlock(ctx, header, file.name);
  showDollarHeadings(con);
  DollarValuation valuation(reinvestFlagOf(header), file.typeCode == '1');
  ScreenPager pager = reportPager(con);
  TransactionFile data(ctx, file.name);
  const long count = data.roundedCount();
  for (long n = 1; n <= count && !valuation.closed(); ++n) {
    pager.beforeRecord();
    const TransactionRecord record = data.read(n);
    if (isDeleted(record)) continue;
    const auto r = valuation.add(n, record);
    if (!r) break;  // the closing marker: nothing after it is read
    showLine(con, {{1, fu("###", double(r->number))}, {6, r->date}, {18, fu("####,###.##", r->amount)},
                   {33, fu("####,###.##", r->cumulative)}, {45, fuSingle("##,###.##", r->commission)},
                   {56, fu("###,###.##", r->earnings)}, {70, fu("###,###.##", r->netInvested)}});
    pager.rowListed();
  }
  data.close();

  const DollarValuationResult v = valuation.value(answers);
  showLine(con, {{19, "----------"}, {46, "--------"}, {57, "---------"}});
  showLine(con, {{18, fu("####,###.##", v.cumulative)}, {45, fu("##,###.##", v.totalCommission)},
                 {56, fu("###,###.##", v.totalEarnings)}});
  showLine(con, {{1, "INVESTED AMOUNT "}, {18, fu("####,###.##", v.investedAmount)},
                 {40, "THE PRESENT VALUE-EQUITY"}, {70, fu("###,###.##", v.presentValue)}});
  showLine(con, {{1, "WITHDRAWN AMOUNT "}, {18, fu("####,###.##", v.withdrawnAmount)},
                 {40, "THE GAIN(-LOSS)AFTER COMM."}, {70, fu("###,###.##", v.gainAfterCommission)}});
  showLine(con, {{1, "ESTIMATED APPRECIATION "}, {27, fu("####.#", v.appreciationPercent) + "%"},
                 {40, "THE GAIN(-LOSS)AFTER INCOME"}, {70, fu("###,###.##", v.gainAfterIncome)}});
}

Place showInvestmentReport(Context& ctx, const SelectedFile& file) {
  Console& con = ctx.console;
  ReportAnswers answers;
  InvestmentHeader header;
  if (isUnitTypeCode(file.typeCode)) {
    con.clear();
    header = openInvestmentHeader(ctx, file.name);
    con.blankLines(3);
    con.at(20, "YOU ARE DEALING WITH -- " + header.issueName);
    con.newLine();
    con.blankLines(3);
    answers.marketPrice = con.askNumber("                   INPUT THE CURRENT MARKET PRICE", true);
    con.clear();
    showUnitReport(ctx, file, header, answers);
  } else {
    con.blankLines(2);
    answers = askAppreciation(con, file.typeCode == '3',
                              "IF THIS IS MORTGAGED REAL PROPERTY PRESS 1, OTHERWISE PRESS ENTER");
    con.newLine();
    con.clear();
    header = openInvestmentHeader(ctx, file.name);
    showDollarReport(ctx, file, header, answers);
  }

  con.newLine();
  con.print("TO RETURN TO MASTER MENU PRESS ENTER: FOR HARD COPY PRESS 1");
  const Key key = con.readMenuKey();
  con.clear();
  if (key.code() == '1') {
    printerSetup(ctx);
    return printInvestmentReport(ctx, file, answers);
  }
  return Place::MasterMenu;
}

}  // namespace

ReportAnswers askAppreciation(Console& con, bool appreciable, std::string_view mortgagePrompt) {
  ReportAnswers answers;
  if (!appreciable) return answers;
  con.printLine("** IF REMAINING VALUE IS ZERO, ENTER DEPRECIATION AS -100 **");
  con.blankLines(3);
  answers.appreciationPercent = con.askNumber("ENTER THE TOTAL ESTIMATED APPRECIATION % OF THE INVESTMENT", true);
  con.newLine();
  answers.mortgageAnswer = con.askNumber(mortgagePrompt, true);
  if (answers.mortgageAnswer != 0) {
    con.newLine();
    answers.purchasePrice = con.askNumber("ENTER TOTAL PURCHASE PRICE W/O FEES (NOT DOWN PAYMENT)", true);
  }
  return answers;
}

std::string reinvestText(const InvestmentHeader& header) { return header.reinvests() ? "YES" : " NO"; }

Place runInvestmentReport(Context& ctx, Destination destination) {
  const SelectedFile file = selectInvestmentFile(ctx);
  ctx.console.blankLines(2);
  if (destination == Destination::Printer) return printInvestmentReport(ctx, file, std::nullopt);
  return showInvestmentReport(ctx, file);
}

}  // namespace kav
