// The risk guidance chart.
#include "core/risk_guidance_chart.h"

#include <string>

#include "records/cp437.h"

namespace kav {

namespace {
// Draws a fixed chart from a table, printed top to bottom between two clears of the screen. Each
// row carries its own indent and is either a rule or a text, so the picture is changed in the
// table and not in the loop.
struct ChartRow {
  int blanks;
  int rule;  // length of a rule of horizontal lines, or 0 for text
  const char* text;
};

// Blanks come before the rule: {36, 5} fills columns 37 to 41 and {8, 63} columns 9 to 71, each
// rule reaching further on both sides than the one above.
constexpr ChartRow kRows[] = {
    {36, 5, ""},
    {29, 0, "7     FUTURES"},
    {34, 0, "CONTRACTS"},
    {30, 17, ""},
    {25, 0, "6    SPECULATIVE BONDS"},
    {29, 0, "STOCKS-COLLECTIBLES"},
    {26, 25, ""},
    {21, 0, "5      LIMITED PARTNERSHIPS"},
    {26, 0, "REAL ESTATE-PUTS & CALLS"},
    {22, 33, ""},
    {18, 0, "4          GROWTH MUTUAL FUNDS"},
    {27, 0, "BLUE CHIP COMMON STOCKS"},
    {19, 40, ""},
    {15, 0, "3            BALANCED MUTUAL FUNDS"},
    {19, 0, "HI GRADE PREFERRED STOCKS & CONVERTIBLES"},
    {15, 48, ""},
    {12, 0, "2         HI GRADE MUNICIPAL & CORPORATE BONDS"},
    {16, 0, "MONEY MARKET ACCOUNTS ------- PENSION PLAN FUNDS"},
    {12, 55, ""},
    {8, 0, "1      LIFE INSUR. CASH VALUES - CERTIFICATES OF DEPOSIT"},
    {12, 0, "INSURED CHECKING & SAVINGS ACCOUNTS-TREASURY SECURITIES"},
    {8, 63, ""},
};
}  // namespace

void showRiskGuidanceChart(Console& con) {
  con.clear();
  con.blankLines(2);
  for (const ChartRow& row : kRows) {
    con.blanks(row.blanks);
    if (row.rule > 0) {
      con.print(std::string(static_cast<std::size_t>(row.rule), box::kHorizontal));
    } else {
      con.print(row.text);
    }
    con.newLine();
  }
  con.waitForEnter("                      NOTE YOUR RISK NUMBER & PRESS ENTER");
  con.clear();
}

}  // namespace kav
