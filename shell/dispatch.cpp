// The dispatcher. A code whose handler is not part of the program yet goes
// back to the master menu.
#include "shell/dispatch.h"

#include "investments/investment_report.h"

namespace kav {

Place dispatchAction(Context& ctx) {
  switch (ctx.session.actionCode) {
    case 1:
      return runInvestmentReport(ctx);
    default:
      return Place::MasterMenu;
  }
}

}  // namespace kav
