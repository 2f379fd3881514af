// recordToPortfolio: value, ask the prices, write the record.
#include "portfolio/record_to_portfolio.h"

#include "core/investment_file_question.h"
#include "portfolio/portfolio_file.h"
#include "portfolio/valuation.h"

namespace kav {

namespace {

struct Prices {
  double marketPrice = 0;
  double valuationPrice = 0;
  double mortgageAnswer = 0;
  double purchasePrice = 0;
};

Prices askPrices(Console& con, char code, const InvestmentValue& value) {
  Prices p;
  if (isUnitTypeCode(code)) {
    // Nothing held, nothing to price: both prices stay zero.
    if (value.unitTotal > 0) {
      con.clear();
      con.blankLines(4);
      p.marketPrice = con.askNumber("INPUT THE CURRENT MARKET PRICE", true);
      p.valuationPrice = p.marketPrice;
    }
    return p;
  }
  double appreciation = 0;
  con.blankLines(3);
  if (code == '3') {
    appreciation = con.askNumber("ENTER THE TOTAL ESTIMATED APPRECIATION % OF THE INVESTMENT", true);
    con.newLine();
    p.mortgageAnswer = con.askNumber("IF THIS IS MORTGAGED REAL PROPERTY PRESS 1: IF NOT PRESS ENTER", true);
    if (p.mortgageAnswer != 0) {
      con.newLine();
      p.purchasePrice = con.askNumber("ENTER THE TOTAL PURCHASE PRICE W/O FEES ", false);
    }
  }
  p.valuationPrice = 1 + appreciation / 100;
  p.marketPrice = 0;
  return p;
}

}  // namespace

RecordingResult recordToPortfolio(Context& ctx, const RecordingRequest& request) {
  Console& con = ctx.console;
  RecordingResult result;
  const std::string& name = request.fileName;
  const char code = typeCodeOf(name);

  if (request.target == RecordingTarget::FoundOrAppend)
    result.found = findPortfolioRecord(ctx, name);
  else if (request.target != RecordingTarget::FirstFreeSlot)
    result.found = request.found;
  const long typedRecord = request.typedRecord;

  con.blankLines(3);
  con.at(20, "** RECORDING TO PORTFOLIO FILE **");
  con.newLine();
  con.pause(2500);

  const InvestmentHeader header = openInvestmentHeader(ctx, name);
  const InvestmentValue value = valueInvestment(ctx, name, code, header.reinvests());
  const Prices prices = askPrices(con, code, value);

  PortfolioFile portfolio(ctx);
  const long count = portfolio.recordCount();
  long target = count + 1;
  switch (request.target) {
    case RecordingTarget::FirstFreeSlot:
      for (long n = 1; n <= count; ++n) {
        if (portfolio.read(n).freeSlot()) {
          target = n;
          break;
        }
      }
      break;
    case RecordingTarget::MoveToRecord:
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

  PortfolioRecord record;
  record.issueName = header.issueName;
  record.riskFactor = header.riskFactor;
  record.holdings = value.holdings;
  record.netInvested = value.netInvested;
  record.marketPrice = prices.marketPrice;
  record.valuationPrice = prices.valuationPrice;
  record.fileLetterCode = static_cast<unsigned char>(name.front());
  record.fileName = name;
  if (record.fileLetterCode == kAppreciableLetterCode && record.holdings != 0) {
    // Zero holdings keep the bare multiplier: there is nothing to scale.
    record.valuationPrice = record.valuationPrice * record.netInvested / record.holdings;
    if (prices.mortgageAnswer == 1)
      record.valuationPrice = (record.valuationPrice * prices.purchasePrice - prices.purchasePrice +
                               record.netInvested) /
                              record.holdings;
  }
  portfolio.write(target, record);
  result.written = true;
  result.record = target;
  ctx.closeAllFiles();

  // Moving onto its own record would clear what was just written.
  if (request.target == RecordingTarget::MoveToRecord && result.found && *result.found != target) {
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
