// The dispatcher. A code whose handler is not part of the program yet goes
// back to the master menu.
#include "shell/dispatch.h"

#include "investments/change_header.h"
#include "investments/create_investment.h"
#include "investments/erase_investment.h"
#include "investments/investment_report.h"
#include "investments/transaction_changes.h"
#include "investments/transaction_entry.h"
#include "portfolio/portfolio_maintenance.h"
#include "portfolio/portfolio_report.h"
#include "portfolio/printed_portfolio_report.h"

namespace kav {

namespace {

// Code 11: the rate of return reads the portfolio as last recorded, so the
// user confirms it is current; F1 and Enter go back to the master menu, and
// so does the F4 list, as the section has not started yet.
Place confirmRateOfReturn(Context& ctx) {
  ctx.console.blankLines(3);
  ctx.console.waitForEnter("IF FILE IS UP TO DATE PRESS ENTER - OTHERWISE PRESS F1 AND ENTER");
  return Place::RateOfReturn;
}

}  // namespace

Place dispatchAction(Context& ctx) {
  switch (ctx.session.actionCode) {
    case 1:
      return runInvestmentReport(ctx, ctx.session.masterChoice == '5' ? ReportForm::Printer : ReportForm::Screen);
    case 2: return createInvestment(ctx);
    case 3: return addTransactionRecords(ctx);
    case 4: return changeTransactionRecords(ctx);
    case 5: return deleteTransactionRecords(ctx);
    case 6: return changeInvestmentHeader(ctx);
    case 7: return screenPortfolio(ctx);
    case 8: return printPortfolio(ctx);
    case 9: return reRecordInvestment(ctx);
    case 10: return deleteFromPortfolio(ctx);
    case 12: return eraseInvestmentAndPortfolioRecord(ctx);
    case 11: return confirmRateOfReturn(ctx);
    default:
      return Place::MasterMenu;
  }
}

}  // namespace kav
