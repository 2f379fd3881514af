// The result screen and its hard copy share their lines; the paper has one
// blank line less above the rate.
#include "irr/rate_of_return_result.h"

#include "core/report_output.h"
#include "records/format_using.h"

namespace kav {

namespace {

// The result's texts already placed in their columns, without the blank lines between them, since
// screen and paper space them differently.
struct ResultLines {
  Line investment;
  Line rule;
  Line computedAsOf;
  Line holdingPeriod;
  Line presentValue;
  Line rate;
};

// The initialisers fill ResultLines by position, so their order must follow the order of its
// members: all six are of type Line, and two swapped entries would still compile.
ResultLines resultLines(const RateOfReturnResult& r) {
  return {
      {{10, "INVESTMENT -"}, {23, r.issueName}, {54, "FILE -- "}, {63, r.fileName}},
      {{10, "========================================================"}},
      {{25, "COMPUTED AS OF "}, {42, r.endDate}},
      {{15, "THE HOLDING PERIOD IS -----------  "}, {51, formatUsing("###", r.holdingMonths) + " MONTHS"}},
      // The value is a single-precision figure and shows as one.
      {{15, "THE PRESENT VALUE IS ------------ " +
                formatUsing("#,###,###.##", r.presentValue, Precision::Single)}},
      {{15, "INTERNAL RATE OF RETURN IS ------ "}, {54, formatUsing("####.#", double(r.ratePercent))}, {60, "%"}},
  };
}

void printHardCopy(PrinterPort& printer, const ResultLines& lines) {
  printLine(printer, lines.investment);
  printLine(printer, lines.rule);
  printLine(printer, lines.computedAsOf);
  printer.blankLines(2);
  printLine(printer, lines.holdingPeriod);
  printLine(printer, lines.presentValue);
  printer.blankLines(1);
  printLine(printer, lines.rate);
  printer.blankLines(2);
}

}  // namespace

// Also called by the run itself after a refusal, so a refused run and a printed result reach the
// end menu through the same prompt.
void rateOfReturnContinuePrompt(Console& con) {
  con.newLine();
  con.waitForEnter("         TO CONTINUE -- PRESS ENTER", true);
}

// The lines are built once, before the screen is cleared, and the same ones go to printHardCopy,
// so the paper can't differ from the screen in its figures.
Place showRateOfReturnResult(Context& ctx, const RateOfReturnResult& result) {
  Console& con = ctx.console;
  const ResultLines lines = resultLines(result);
  con.clear();
  con.blankLines(2);
  showLine(con, lines.investment);
  showLine(con, lines.rule);
  showLine(con, lines.computedAsOf);
  con.blankLines(2);
  showLine(con, lines.holdingPeriod);
  showLine(con, lines.presentValue);
  con.blankLines(2);
  showLine(con, lines.rate);
  con.blankLines(2);
  con.at(15, "FOR HARD COPY PRESS 1: OTHERWISE PRESS ENTER.");
  con.newLine();
  // Any key but 1 leaves without touching the printer.
  if (con.readMenuKey().code() != '1') return Place::RateOfReturnEndMenu;

  con.blankLines(3);
  con.waitForEnter("         PUT PRINTER ON LINE AND PRESS ENTER", true);
  ctx.printer.namePrintout("rate-of-return");
  printHardCopy(ctx.printer, lines);
  rateOfReturnContinuePrompt(con);
  return Place::RateOfReturnEndMenu;
}

}  // namespace kav
