// eraseInvestment and the erase action.
#include "investments/erase_investment.h"

#include "core/investment_file_question.h"
#include "investments/backup_before_change.h"
#include "portfolio/portfolio_maintenance.h"

namespace kav {

namespace {

// A lower-case first letter counts as its capital; at most two characters
// follow it.
std::string normalisedName(std::string_view headerName) {
  std::string name(headerName.substr(0, 3));
  // 's' (115) becomes 'S' (83). The cast keeps bytes above 127 from comparing as negative where
  // char is signed.
  if (!name.empty() && static_cast<unsigned char>(name[0]) >= 91)
    name[0] = static_cast<char>(static_cast<unsigned char>(name[0]) - 32);
  return name;
}

}  // namespace

void performEraseStep(IoContext& io, std::string_view headerName, EraseStep step) {
  // A file already gone is no error: the rest of the erase goes on.
  switch (step) {
    case EraseStep::DeleteHeader: deleteFile(io.dirs.current(), headerName); return;
    case EraseStep::DeleteDataFile: deleteFile(io.dirs.current(), dataFileName(headerName)); return;
    case EraseStep::ReleaseNumber: releaseFileNumber(io, headerName); return;
  }
}

Place eraseInvestment(Context& ctx, std::string_view headerName, EraseCaller caller, bool notOnPortfolio) {
  Console& con = ctx.console;
  const std::string name = normalisedName(headerName);
  ctx.closeAllFiles();
  if (caller == EraseCaller::EraseAction) {
    con.newLine();
    con.printLine(
        "   PLEASE WAIT - ERASING THE HEADER FILE & COMPANION "
        "NUMERIC DATA FILE.");
  }
  for (const EraseStep step : kEraseSteps) performEraseStep(ctx, name, step);
  // The release step opened the registry, so the files are closed once more before control goes
  // back to a menu.
  ctx.closeAllFiles();
  // CreationGuard::undo comes through here and ignores the returned place; the key's own jump
  // decides where the user goes.
  if (caller == EraseCaller::AbandonedCreation) {
    con.clear();
    return Place::MasterMenu;
  }
  con.newLine();
  con.at(15, "THE INVESTMENT FILE HAS BEEN ERASED.");
  con.at(15, notOnPortfolio ? "THE INVESTMENT WAS NOT ON THE PORTFOLIO."
                            : "THE INVESTMENT HAS ALSO BEEN ERASED FROM THE PORTFOLIO.");
  con.newLine();
  con.newLine();
  con.at(15, std::string("TO RETURN TO ") + (notOnPortfolio ? "INTRODUCTORY" : "MASTER"));
  con.waitForEnter(" MENU PRESS ENTER.", true);
  if (notOnPortfolio) return Place::IntroductoryMenu;
  con.clear();
  return Place::MasterMenu;
}

// The order matters: everything that can stop the erase comes before the first change. A missing
// header jumps to the master menu from openInvestmentHeader, and a failed backup throws, both with
// the portfolio and the files still untouched.
Place eraseInvestmentAndPortfolioRecord(Context& ctx) {
  ctx.console.blankLines(3);
  const SelectedFile file = selectInvestmentFile(ctx);
  // Called for its existence check alone; the header it returns is not used.
  openInvestmentHeader(ctx, file.name);
  backupBeforeChange(ctx, ctx.session.accountDirectory, "erase-" + file.name);
  // A false result means there was no portfolio record to remove. The files are erased all the
  // same, but the closing message and the menu differ.
  const bool notOnPortfolio = !removeFromPortfolio(ctx, file.name);
  return eraseInvestment(ctx, file.name, EraseCaller::EraseAction, notOnPortfolio);
}

}  // namespace kav
