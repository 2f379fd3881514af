// The header change: the reinvestment status cannot change, so neither can
// the meaning of the recorded transactions; the new name and risk factor
// reach the portfolio by recording the investment again.
#include "investments/change_header.h"

#include "core/investment_file_question.h"
#include "investments/create_investment.h"
#include "portfolio/portfolio_maintenance.h"

namespace kav {

Place changeInvestmentHeader(Context& ctx) {
  Console& con = ctx.console;
  const SelectedFile file = selectInvestmentFile(ctx);
  const std::string storedFlag = openInvestmentHeader(ctx, file.name).reinvestFlag;
  ctx.closeAllFiles();
  const auto header = askHeaderQuestions(ctx, HeaderForm::Change, storedFlag);
  if (!header) return Place::MasterMenu;
  writeInvestmentHeader(ctx, file.name, *header);
  con.clear();
  ctx.closeAllFiles();
  con.blankLines(3);
  return recordChangedHeader(ctx, file.name);
}

}  // namespace kav
