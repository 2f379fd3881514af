// The investment report on the screen: questions, header block, headings,
// the rows with their paging pauses, totals and valuation, and the end
// prompt that may hand over to the printed report.
#include "investments/investment_report.h"

#include "core/printer_setup.h"
#include "investments/investment_rows.h"
#include "investments/printed_investment_report.h"

namespace kav {

namespace {

// The first pause comes after 7 listed rows, later ones after every
// further 14; deleted records do not count.
ScreenPager reportPager(Console& con) {
  return ScreenPager(con, {7, "TO CONTINUE PRESS ENTER", true}, {14, "TO CONTINUE PRESS ENTER.", false});
}

// Makes one pass over the records, giving each kept one to the valuation, and takes the closing
// block from the totals that pass leaves behind. The market price enters only in that last step,
// so the rows do not depend on it.
void showUnitReport(Context& ctx, const SelectedFile& file, const InvestmentHeader& header,
                    const ReportAnswers& answers) {
  Console& con = ctx.console;
  showLines(con, investmentHeaderLines(ReportForm::Screen, true, ctx.today, header, file.name));
  showLines(con, investmentHeadingLines(ReportForm::Screen, true));
  UnitValuation valuation(reinvestFlagOf(header));
  ScreenPager pager = reportPager(con);
  TransactionFile data(ctx, file.name);
  const long count = data.roundedCount();
  // Positions start at 1 and are passed on as the listed number, so a deleted record leaves a gap:
  // with record 3 deleted the list reads 1, 2, 4.
  for (long n = 1; n <= count; ++n) {
    // Called for deleted records too, while rowListed runs only once a row is on the screen;
    // moving rowListed above the deleted check would make skipped records count towards a pause.
    pager.beforeRecord();
    const TransactionView record = data.look(n);
    if (isDeleted(record)) continue;
    showLine(con, unitRowLine(ReportForm::Screen, valuation.add(n, record)));
    pager.rowListed();
  }
  data.close();
  showLines(con, unitTotalLines(ReportForm::Screen, valuation.value(answers.marketPrice)));
}

void showDollarReport(Context& ctx, const SelectedFile& file, const InvestmentHeader& header,
                      const ReportAnswers& answers) {
  Console& con = ctx.console;
  showLines(con, investmentHeaderLines(ReportForm::Screen, false, ctx.today, header, file.name));
  showLines(con, investmentHeadingLines(ReportForm::Screen, false));
  DollarValuation valuation(reinvestFlagOf(header), file.type == InvestmentType::Fixed);
  ScreenPager pager = reportPager(con);
  TransactionFile data(ctx, file.name);
  const long count = data.roundedCount();
  for (long n = 1; n <= count && !valuation.closed(); ++n) {
    pager.beforeRecord();
    const TransactionView record = data.look(n);
    if (isDeleted(record)) continue;
    // The running totals change inside this call, so each kept record must be passed once and in
    // file order; a row's cumulative and net invested figures build on the rows before it.
    const auto r = valuation.add(n, record);
    if (!r) break;  // the closing marker: nothing after it is read
    showLine(con, dollarRowLine(ReportForm::Screen, *r));
    pager.rowListed();
  }
  data.close();
  showLines(con, dollarTotalLines(ReportForm::Screen, valuation.value(answers)));
}

Place showInvestmentReport(Context& ctx, const SelectedFile& file) {
  Console& con = ctx.console;
  ReportAnswers answers;
  InvestmentHeader header;
  if (isUnitType(file.type)) {
    con.clear();
    // Read before the question because the prompt shows the issue name; the dollar branch below
    // asks first and opens the header afterwards.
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
    answers = askAppreciation(con, file.type == InvestmentType::Appreciable,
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
    // The answers go along, so the printed report skips its own questions and values the
    // investment with the same figures.
    return printInvestmentReport(ctx, file, answers);
  }
  return Place::MasterMenu;
}

}  // namespace

ReportAnswers askAppreciation(Console& con, bool appreciable, std::string_view mortgagePrompt) {
  ReportAnswers answers;
  // A fixed investment keeps the zero defaults, which give an appreciation factor of 1.
  if (!appreciable) return answers;
  // At -100 the valuation's factor is -100 / 100 + 1 = 0, which brings the present value of an
  // unmortgaged investment to zero.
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

Place runInvestmentReport(Context& ctx, ReportForm destination) {
  const SelectedFile file = selectInvestmentFile(ctx);
  ctx.console.blankLines(2);
  // With no answers to take over, nullopt makes the printed report ask its own questions.
  if (destination == ReportForm::Printer) return printInvestmentReport(ctx, file, std::nullopt);
  return showInvestmentReport(ctx, file);
}

}  // namespace kav
