// recordToPortfolio: value, ask the prices, write the record.
#include "portfolio/record_to_portfolio.h"

#include <optional>

#include "core/investment_file_question.h"
#include "portfolio/portfolio_file.h"
#include "portfolio/recorded_record.h"
#include "portfolio/valuation.h"

namespace kav {

namespace {

// Values one investment from its transactions, asks about its price when a price is due, and
// writes the result as a portfolio record. The header's reinvest setting steers the valuation, the
// valuation decides which question is asked, and header, valuation and answers together make the
// record. A question not asked leaves its answers at zero. The record number is settled only after
// the questions, and a move clears the old record last.
PriceAnswers askPrices(Console& con, PriceQuestion question, InvestmentType type) {
  PriceAnswers a;
  if (question == PriceQuestion::MarketPrice) {
    con.clear();
    con.blankLines(4);
    a.marketPrice = con.askNumber("INPUT THE CURRENT MARKET PRICE", true);
    return a;
  }
  // A stock or bond without units leaves the screen as it is. A fixed investment passes this test,
  // gets the blank lines and is asked nothing.
  if (isUnitType(type)) return a;
  con.blankLines(3);
  if (question == PriceQuestion::Appreciation) {
    a.appreciation = con.askNumber("ENTER THE TOTAL ESTIMATED APPRECIATION % OF THE INVESTMENT", true);
    con.newLine();
    a.mortgageAnswer = con.askNumber("IF THIS IS MORTGAGED REAL PROPERTY PRESS 1: IF NOT PRESS ENTER", true);
    // Every answer but zero brings up the purchase price, though the record uses that price only
    // when the answer is exactly 1.
    if (a.mortgageAnswer != 0) {
      con.newLine();
      a.purchasePrice = con.askNumber("ENTER THE TOTAL PURCHASE PRICE W/O FEES ", false);
    }
  }
  return a;
}

}  // namespace

RecordingResult recordToPortfolio(Context& ctx, const RecordingRequest& request) {
  Console& con = ctx.console;
  RecordingResult result;
  const std::string& name = request.fileName;
  const InvestmentType type = investmentTypeOf(name);

  if (request.target != RecordingTarget::FirstFreeSlot) result.found = request.found;
  const long typedRecord = request.typedRecord;

  // The search comes first, as a recording's steps have it (a portfolio
  // that cannot be used is told before any question), and its open of the
  // portfolio stays for the write: one open where there were two.
  std::optional<PortfolioFile> portfolio;
  if (request.target == RecordingTarget::FoundOrAppend) {
    portfolio.emplace(ctx);
    result.found = portfolio->findOnPortfolio(name);
  }

  con.blankLines(3);
  con.at(20, "** RECORDING TO PORTFOLIO FILE **");
  con.newLine();
  con.pause(2500);

  const InvestmentHeader header = request.header ? *request.header : openInvestmentHeader(ctx, name);
  const InvestmentValue value = valueInvestment(ctx, name, type, header.reinvests());
  const PriceAnswers answers = askPrices(con, priceQuestion(type, value), type);

  if (!portfolio) portfolio.emplace(ctx);
  const long count = portfolio->recordCount();
  // One past the end is the default, so appending needs no case of its own: with 12 records the
  // target is 13 unless a case below picks another.
  long target = count + 1;
  switch (request.target) {
    case RecordingTarget::FirstFreeSlot:
      for (long n = 1; n <= count; ++n) {
        if (portfolio->read(n).freeSlot()) {
          target = n;
          break;
        }
      }
      break;
    case RecordingTarget::MoveToRecord:
      // The number one past the end is allowed, since it appends: with 12 records 13 passes, while
      // 14 and 0 are refused. The refusal returns before the write, so the found record stays
      // where it was.
      if (typedRecord < 1 || typedRecord > count + 1) {
        con.print("THE RECORD NUMBER CAN NOT BE GREATER THAN ");
        con.printNumber(static_cast<double>(count + 1));
        con.printLine(" TRY AGAIN");
        ctx.closeAllFiles();
        return result;
      }
      target = typedRecord;
      break;
    case RecordingTarget::FoundOrAppend:
    case RecordingTarget::GivenRecord:
      if (result.found) target = *result.found;
      break;
  }

  const PortfolioRecord record = recordedPortfolioRecord(name, header, value, answers);
  portfolio->write(target, record);
  result.written = true;
  result.record = target;
  ctx.closeAllFiles();

  // Moving onto its own record would clear what was just written.
  if (request.target == RecordingTarget::MoveToRecord && result.found && *result.found != target) {
    // Clearing comes after the write, so a write that throws leaves the old record in place.
    clearPortfolioRecord(ctx, *result.found);
    con.clear();
    con.printLine("THE INVESTMENT IS RECORDED TO THE NEW NUMBER & DELETED FROM THE OLD NUMBER.");
    con.pause(4000);
    ctx.closeAllFiles();
  }
  con.clear();
  return result;
}

}  // namespace kav
