// The dispatcher. A code whose handler is not part of the program yet goes
// back to the master menu.
#include "shell/dispatch.h"

#include "investments/create_investment.h"
#include "investments/investment_report.h"
#include "investments/transaction_entry.h"
#include "portfolio/portfolio_report.h"
#include "portfolio/printed_portfolio_report.h"
#include "portfolio/record_to_portfolio.h"

namespace kav {

namespace {

// Code 11: the rate of return reads the portfolio as last recorded, so the
// user confirms it is current; F1 and Enter go back to the master menu.
Place confirmRateOfReturn(Context& ctx) {
  ctx.console.blankLines(3);
  ctx.console.waitForEnter("IF FILE IS UP TO DATE PRESS ENTER - OTHERWISE PRESS F1 AND ENTER");
  // The rate-of-return section is not part of the program yet; the master
  // menu draws without clearing, so the prompt must not stay above it.
  ctx.console.clear();
  return Place::MasterMenu;
}

}  // namespace

Place dispatchAction(Context& ctx) {
  switch (ctx.session.actionCode) {
    case 1:
      return runInvestmentReport(ctx, ctx.session.masterChoice == '5' ? Destination::Printer : Destination::Screen);
    case 2: return createInvestment(ctx);
    case 3: return addTransactionRecords(ctx);
    case 7: return screenPortfolio(ctx);
    case 8: return printPortfolio(ctx);
    case 9: return updateInvestmentInPortfolio(ctx);
    case 11: return confirmRateOfReturn(ctx);
    default:
      return Place::MasterMenu;
  }
}

}  // namespace kav
