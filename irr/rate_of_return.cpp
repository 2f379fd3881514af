// One run of the rate-of-return section: the file question, the value at
// the end date, the end date, two passes over the data file, the checks,
// the search and the result. Nothing is written: a missing data file or
// portfolio is read as empty and not created, and the only trace a run
// leaves is the deletion of the empty header file a mistyped name made.
#include "irr/rate_of_return.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/function_keys.h"
#include "core/investment_files.h"
#include "irr/cash_flows.h"
#include "irr/rate_of_return_result.h"
#include "irr/rate_search.h"
#include "portfolio/portfolio_file.h"
#include "records/record_file.h"
#include "records/mbf.h"
#include "terminal/box.h"

namespace kav {

namespace {

constexpr int kActionCode = 11;
constexpr int kMessagePause = 2500;

constexpr MenuLine kTitleLines[] = {
    menuRow("                    YIELDMAP                   "),
    menuRow("     COMPUTING THE INTERNAL RATE OF RETURN     "),
};
constexpr BoxedMenu kTitle{14, 47, kTitleLines};

constexpr const char* kDateNote[] = {
    "*******************************************************************",
    "*  MONTH AND YEAR MUST BE ENTERED ACCURATELY FOR CORRECT RESULTS. *",
    "*           IF INVESTMENT IS CLOSED ENTER CLOSING DATE            *",
    "*       OTHERWISE USE THE LAST RECORD DATE OR A LATER DATE        *",
    "*******************************************************************",
};

struct ChosenInvestment {
  std::string fileName;
  InvestmentHeader header;
};

// Records 1 to `last` of the data file (all of them when `last` is
// negative) until `each` returns false. A missing file has no records.
// Each is looked at where it lies, valid only during its call: the passes
// read a date and a few figures of each record.
template <class Each>
void readTransactions(Context& ctx, const std::string& fileName, long last, Each each) {
  if (!entryExists(ctx.dirs.current(), dataFileName(fileName))) return;
  TransactionFile data(ctx, fileName);
  const long count = last < 0 ? data.roundedCount() : last;
  for (long n = 1; n <= count; ++n)
    if (!each(n, data.look(n))) break;
  data.close();
}

// The market value of the first portfolio record of this name that has
// one; failing that the zero value of the first record of the name.
std::optional<double> portfolioValue(Context& ctx, const std::string& issueName) {
  if (!entryExists(ctx.dirs.current(), portfolio_layout::kFileName)) return std::nullopt;
  PortfolioFile portfolio(ctx);
  std::optional<double> value;
  const long count = portfolio.recordCount();
  // Only a record of the name is decoded: the search passes every record
  // before it, its name compared where it lies in the read-ahead block
  // rather than copied out of each record, and the match is read from the
  // same bytes.
  RecordFile& raw = portfolio.raw();
  constexpr Field kName = portfolio_layout::issueName;
  for (long n = 1; n <= count; ++n) {
    const std::span<const std::uint8_t> bytes = raw.look(n);
    if (std::string_view(reinterpret_cast<const char*>(bytes.data()) + kName.offset,
                         static_cast<std::size_t>(kName.width)) != issueName)
      continue;
    const PortfolioView record(bytes);
    if (record.marketValue() != 0) {
      value = record.marketValue();
      break;
    }
    if (!value) value = 0.0;
  }
  portfolio.close();
  return value;
}

void drawTitle(Console& con) {
  con.clear();
  con.blankLines(5);
  drawBoxedMenu(con, kTitle);
  con.newLine();
}

ChosenInvestment askInvestmentFile(Context& ctx) {
  Console& con = ctx.console;
  for (;;) {
    const auto name = checkInvestmentFileName(con.askText("                WHAT INVESTMENT FILE ARE YOU CALCULATING", true));
    if (!name) {
      con.beep();
      con.newLine();
      con.at(20, "IMPROPER FILE NAME - TRY AGAIN.");
      con.newLine();
      con.blankLines(2);
      continue;
    }
    if (auto header = readInvestmentHeader(ctx, *name)) return {*name, *header};
    ctx.closeAllFiles();
    con.beep();
    con.clear();
    con.blankLines(2);
    con.at(17, "FILE DOES NOT EXIST.");
    con.newLine();
    con.waitForEnter("                TO TRY AGAIN PRESS ENTER  ", false);
    con.newLine();
  }
}

// The value screen: the portfolio's value (key 1) or one typed. Nothing
// when the investment is not in the portfolio.
std::optional<float> askPresentValue(Context& ctx, const InvestmentHeader& header) {
  Console& con = ctx.console;
  con.clear();
  con.blankLines(3);
  con.at(15, "TO USE THE PRESENT PORTFOLIO VALUE ---- PRESS 1");
  con.newLine();
  con.newLine();
  con.at(15, "TO USE AN EXPECTED FUTURE VALUE ------- PRESS 2");
  if (con.readMenuKey().code() == '1') {
    const auto value = portfolioValue(ctx, header.issueName);
    if (!value) return std::nullopt;
    return static_cast<float>(toSingle(*value));
  }
  con.newLine();
  return static_cast<float>(toSingle(con.askNumber("              ENTER THE EXPECTED FUTURE VALUE ", false)));
}

// A refused date stays readable for a moment before the screen is drawn
// again.
void refuseDate(Console& con, std::string_view message) {
  con.printLine(message);
  con.beep();
  con.pause(kMessagePause);
}

struct EndDate {
  std::string text;
  CalendarMonth month;
};

EndDate askEndDate(Console& con) {
  for (;;) {
    con.clear();
    con.blankLines(4);
    for (const char* line : kDateNote) {
      con.at(7, line);
      con.newLine();
    }
    con.blankLines(3);
    con.at(21, "ENTER IN ORDER - MONTH/DAY/YEAR");
    con.newLine();
    con.newLine();
    std::string text = con.askText("           ENTER THE DATE IN 06/25/84 FORMAT-SEE ABOVE NOTE", true);
    if (text.size() != 8) {
      refuseDate(con, "THIS ENTRY SHOULD BE 8 CHARACTERS-TRY AGAIN.");
      continue;
    }
    const auto month = monthOfDate(text);
    if (!month) {
      refuseDate(con, "IMPROPER FORMAT-TRY AGAIN.");
      continue;
    }
    con.clear();
    con.blankLines(3);
    return {std::move(text), *month};
  }
}

// A failure the user can only mend in the investment file: the message on
// a cleared screen (with the prompt to return, when asked for), then the
// continue prompt and the end menu.
Place correctTheFile(Context& ctx, const std::string& message, bool returnPrompt) {
  Console& con = ctx.console;
  con.clear();
  ctx.closeAllFiles();
  con.printLine(message);
  con.beep();
  if (returnPrompt) {
    con.waitForEnter("PRESS ENTER TO RETURN TO EITHER YIELDMAP OR KAVELTO.", false);
    con.newLine();
  }
  rateOfReturnContinuePrompt(con);
  return Place::RateOfReturnEndMenu;
}

// A message below the notice, then the continue prompt and the end menu.
Place noRate(Context& ctx, int column, std::string_view message) {
  Console& con = ctx.console;
  con.blankLines(2);
  con.at(column, message);
  con.newLine();
  con.beep();
  con.blankLines(2);
  rateOfReturnContinuePrompt(con);
  return Place::RateOfReturnEndMenu;
}

Place improperRecordDate(Context& ctx, long record) {
  return correctTheFile(
      ctx, "DATE IN RECORD" + plainNumberText(double(record)) + "IS NOT A PROPER DATE-CORRECT THE INVESTMENT FILE.",
      false);
}

Place tryAgainInANewRun(Console& con) {
  con.waitForEnter("TO TRY AGAIN PRESS ENTER.", false);
  return Place::RateOfReturn;
}

// From the file question to the result; what a run does between its
// start and its end menu.
Place computeRateOfReturn(Context& ctx) {
  Console& con = ctx.console;
  const ChosenInvestment investment = askInvestmentFile(ctx);
  const auto presentValue = askPresentValue(ctx, investment.header);
  if (!presentValue) {
    con.beep();
    con.newLine();
    con.printLine("THE INVESTMENT WAS NOT IN THE PORTFOLIO");
    ctx.closeAllFiles();
    con.waitForEnter("TO RETURN TO INTRODUCTORY MENU PRESS ENTER", true);
    return Place::IntroductoryMenu;
  }
  const EndDate endDate = askEndDate(con);

  LastRecordScan scan;
  readTransactions(ctx, investment.fileName, -1, [&](long n, const TransactionView& record) {
    scan.add(n, record);
    return true;
  });
  ctx.closeAllFiles();
  if (scan.improperDateRecord != 0) return improperRecordDate(ctx, scan.improperDateRecord);
  if (scan.lastRecordNumber != 0 && monthsBetween(*monthOfDate(scan.lastRecordDate), endDate.month) < 0) {
    con.beep();
    con.printLine("DATE ENTERED MUST NOT BE EARLIER THAN LAST RECORD DATE.");
    con.newLine();
    return tryAgainInANewRun(con);
  }

  con.clear();
  con.blankLines(4);
  con.at(18, "PLEASE WAIT - MAY TAKE SEVERAL SECONDS");
  con.newLine();
  con.pause(0);  // shown now: the building and the search may take a while
  CashFlowTerms terms;
  terms.dollarType = isDollarType(investmentTypeOf(investment.fileName));
  terms.reinvested = investment.header.reinvests();
  terms.presentValue = *presentValue;
  terms.lastRecordNumber = scan.lastRecordNumber;
  terms.endOnLastRecordDate = endDate.text == scan.lastRecordDate;
  CashFlowBuilder builder(terms);
  std::optional<CashFlowFailure> failure;
  readTransactions(ctx, investment.fileName, scan.lastRecordNumber, [&](long n, const TransactionView& record) {
    failure = builder.add(n, record);
    return !failure;
  });
  ctx.closeAllFiles();
  if (failure) {
    switch (failure->kind) {
      case CashFlowFailure::Kind::RecordOneDeleted:
        con.beep();
        con.clear();
        con.newLine();
        con.waitForEnter("FILE MUST CONTAIN RECORD #1 FOR IRR - PRESS ENTER TO ABORT", true);
        return Place::IntroductoryMenu;
      case CashFlowFailure::Kind::OutOfSequence:
        return correctTheFile(ctx,
                              "DATE IN RECORD" + plainNumberText(double(failure->earlier)) + "OR" +
                                  plainNumberText(double(failure->record)) +
                                  "IS OUT OF SEQUENCE-CORRECT THE INVESTMENT FILE.",
                              true);
      case CashFlowFailure::Kind::ImproperDate:  // the file changed since the first pass
        return improperRecordDate(ctx, failure->record);
    }
  }

  const CashFlows& flows = builder.flows();
  const auto holding = holdingPeriod(flows, endDate.month);
  if (const auto* refusal = std::get_if<HoldingRefusal>(&holding)) {
    switch (*refusal) {
      case HoldingRefusal::TotalLoss: return noRate(ctx, 17, "THE INVESTMENT WAS A TOTAL LOSS.");
      case HoldingRefusal::TooLong:
        return noRate(ctx, 12,
                      "THE HOLDING PERIOD IS LONGER THAN" + plainNumberText(kLongestHoldingMonths) + "MONTHS.");
      case HoldingRefusal::SameMonth:
        con.clear();
        con.printLine("DATE ENTERED MUST NOT BE IN THE SAME MONTH AS THE FIRST RECORD.");
        con.beep();
        return tryAgainInANewRun(con);
    }
  }
  const HoldingPeriod period = std::get<HoldingPeriod>(holding);

  const SearchResult search = searchMonthlyFactor(flows, period);
  if (!search.found) return noRate(ctx, 12, "THE RATE OF RETURN CAN NOT BE FOUND FOR THESE CASH FLOWS.");

  RateOfReturnResult result;
  result.issueName = investment.header.issueName;
  result.fileName = investment.fileName;
  result.endDate = endDate.text;
  result.holdingMonths = period.endMonthOffset;
  result.presentValue = *presentValue;
  result.ratePercent = annualRatePercent(search.monthlyFactor);
  return showRateOfReturnResult(ctx, result);
}

// The run from the file question on. The F4 list, pressed at any of its
// prompts, comes back to the file question; every attempt starts from
// empty figures.
Place runFrom(Context& ctx, bool withTitle) {
  Console& con = ctx.console;
  const FunctionKeyScope keys(con.traps(), KeyContext::RateOfReturn);
  ReturnPoint fileQuestion(con.returnPoints(), {4});
  return fileQuestion.loop(
      [&] {
        if (withTitle) drawTitle(con);
        return computeRateOfReturn(ctx);
      },
      [&] {
        withTitle = false;
        ctx.closeAllFiles();
        // What the list armed F1 for is over.
        armFunctionKeys(con.traps(), KeyContext::RateOfReturn);
        con.clear();
      });
}

}  // namespace

Place runInternalRateOfReturn(Context& ctx) {
  resetSession(ctx);
  ctx.session.actionCode = kActionCode;
  ctx.console.setColours(14, 0, 11);
  return runFrom(ctx, true);
}

Place runRateOfReturnFromFileQuestion(Context& ctx) { return runFrom(ctx, false); }

}  // namespace kav
