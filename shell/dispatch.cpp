// The dispatcher. A code whose handler is not part of the program yet goes
// back to the master menu.
#include "shell/dispatch.h"

#include "investments/create_investment.h"
#include "investments/investment_report.h"
#include "investments/transaction_entry.h"
#include "portfolio/record_to_portfolio.h"

namespace kav {

Place dispatchAction(Context& ctx) {
  switch (ctx.session.actionCode) {
    case 1: return runInvestmentReport(ctx);
    case 2: return createInvestment(ctx);
    case 3: return addTransactionRecords(ctx);
    case 9: return updateInvestmentInPortfolio(ctx);
    default:
      return Place::MasterMenu;
  }
}

}  // namespace kav
