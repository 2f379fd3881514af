// The maintenance dialogues around recordToPortfolio and
// clearPortfolioRecord.
#include "portfolio/portfolio_maintenance.h"

#include <optional>

#include "core/investment_file_question.h"
#include "portfolio/portfolio_file.h"
#include "portfolio/record_to_portfolio.h"

namespace kav {

namespace {

// A typed number past this is asked again rather than refused later as
// beyond the end: it stays within what a record number can hold.
constexpr double kHighestTypedRecord = 1e9;

struct ReRecordChoice {
  std::optional<long> found;
  bool differentRecord = false;
  long typedRecord = 0;
};

// Steps from the same-or-different question to the typed number; the
// search is made again each time the question is asked. With "1" the
// recording searches, in the open of the portfolio that writes it.
ReRecordChoice askReRecordChoice(Context& ctx, std::string_view headerName) {
  Console& con = ctx.console;
  for (;;) {
    con.newLine();
    con.printLine("IF RE-RECORDING TO THE SAME RECORD NO. -------------- PRESS 1");
    con.printLine("TO A DIFFERENT RECORD NO. TO RE-ARRANGE PORTFOLIO --- PRESS 2");
    ctx.session.reRecordChoice = static_cast<char>(con.readMenuKey().code());
    con.clear();
    ReRecordChoice choice;
    if (ctx.session.reRecordChoice != '2') return choice;
    choice.found = findPortfolioRecord(ctx, headerName);
    choice.differentRecord = true;
    double n = 0;
    do {
      con.blankLines(2);
      n = con.askNumber("RECORD TO WHAT ** PORTFOLIO ** RECORD NUMBER", true);
    } while (!isRecordNumber(n, kHighestTypedRecord));
    choice.typedRecord = static_cast<long>(n);
    if (choice.found && *choice.found == choice.typedRecord) {
      con.clear();
      con.beep();
      con.newLine();
      con.printLine("USE '1' IF RECORDING TO SAME NUMBER");
      continue;
    }
    return choice;
  }
}

}  // namespace

Place reRecordInvestment(Context& ctx) {
  Console& con = ctx.console;
  for (;;) {
    con.blankLines(3);
    const SelectedFile file = selectInvestmentFile(ctx, FileQuestion::ReRecord);
    const InvestmentHeader header = openInvestmentHeader(ctx, file.name);
    con.blankLines(2);
    std::string issue = header.issueName;
    issue.resize(30, ' ');
    con.printLine("YOU ARE RE-RECORDING TO THE PORTFOLIO -- " + issue);
    con.newLine();
    con.printLine("** To abort Press F1 & ENTER, otherwise proceed. **");
    const ReRecordChoice choice = askReRecordChoice(ctx, file.name);
    RecordingRequest request = choice.differentRecord
                                   ? RecordingRequest{file.name, RecordingTarget::MoveToRecord, choice.found,
                                                      choice.typedRecord}
                                   : RecordingRequest{file.name, RecordingTarget::FoundOrAppend};
    request.header = header;
    // A number beyond the end is refused after the price questions; the
    // action then starts again from its file question.
    if (recordToPortfolio(ctx, request).written) return Place::MasterMenu;
  }
}

Place deleteFromPortfolio(Context& ctx) {
  Console& con = ctx.console;
  con.newLine();
  const double n = con.askNumber("WHAT RECORD NUMBER DO YOU WISH TO DELETE FROM THE PORTFOLIO", true);
  PortfolioFile portfolio(ctx);
  if (!isRecordNumber(n, static_cast<double>(portfolio.recordCount()))) {
    con.beep();
    ctx.closeAllFiles();
    con.clear();
    con.newLine();
    con.printLine("RECORD DOES NOT EXIST");
    return Place::MasterMenu;
  }
  const long record = static_cast<long>(n);
  const PortfolioRecord r = portfolio.read(record);
  con.newLine();
  con.printLine("YOU ARE DELETING FROM THE PORTFOLIO -- " + r.issueName);
  con.newLine();
  const double answer = con.askNumber("PRESS 1 TO DELETE THE RECORD: OTHERWISE PRESS 2 (AND ENTER)", true);
  con.clear();
  ctx.closeAllFiles();
  if (answer == 2) {
    con.at(25, "THE RECORD WAS NOT DELETED.");
    con.newLine();
    return Place::MasterMenu;
  }
  clearPortfolioRecord(ctx, record);
  ctx.closeAllFiles();
  con.newLine();
  con.at(15, "THE RECORD HAS BEEN DELETED FROM THE PORTFOLIO.");
  con.newLine();
  con.pause(3000);
  return Place::MasterMenu;
}

bool removeFromPortfolio(IoContext& io, std::string_view headerName) {
  const auto found = findPortfolioRecord(io, headerName);
  if (!found) return false;
  clearPortfolioRecord(io, *found);
  io.closeAllFiles();
  return true;
}

Place recordChangedHeader(Context& ctx, std::string_view headerName) {
  Console& con = ctx.console;
  const auto found = findPortfolioRecord(ctx, headerName);
  if (!found) {
    con.printLine("CAN'T EDIT HEADER IF NOT IN PORTFOLIO");
    con.waitForEnter("PRESS ENTER", true);
    con.clear();
    return Place::MasterMenu;
  }
  recordToPortfolio(ctx, {std::string(headerName), RecordingTarget::GivenRecord, found});
  return Place::MasterMenu;
}

}  // namespace kav
