// The PORTFOLIO MENU as a table of its lines and the selection each key
// makes.
#include "portfolio/portfolio_menu.h"

#include "portfolio/portfolio_file.h"
#include "terminal/box.h"

namespace kav {

namespace {

// Draws the portfolio menu and turns the key pressed into the selection by which the reports
// filter their records. The text shown and the selections are separate tables, so a new choice
// needs a line here, an entry in kSelections and a wider key test in showPortfolioMenu.
constexpr MenuLine kLines[] = {
    menuRowAt(29, "PORTFOLIO MENU"),
    menuSeparator(),
    menuRow(" FOR COMPLETE PORTFOLIO ---------------- PRESS 0 "),
    menuRow(" FOR STOCK PORTFOLIO ONLY -------------- PRESS 1 "),
    menuRow(" FOR BOND PORTFOLIO ONLY --------------- PRESS 2 "),
    menuRow(" FOR FIXED DOLLAR PORTFOLIO ONLY ------- PRESS 3 "),
    menuRow(" FOR APPRECIABLE DOLLAR PORTFOLIO ONLY - PRESS 4 "),
    menuEmpty(),
    menuRow(" TO RETURN TO MASTER MENU  ------------- PRESS 5 "),
};
constexpr BoxedMenu kMenu{10, 49, kLines};

// Entries stand in key order from '0' without gaps, because showPortfolioMenu takes the key's
// distance from '0' as the index: '3' picks entry 3, the fixed dollar portfolio.
constexpr PortfolioSelection kSelections[] = {
    {'0', "    INVESTMENT PORTFOLIO", std::nullopt},
    {'1', "      STOCK PORTFOLIO", InvestmentType::Stock},
    {'2', "       BOND PORTFOLIO", InvestmentType::Bond},
    {'3', "   FIXED DOLLAR PORTFOLIO", InvestmentType::Fixed},
    {'4', "APPRECIABLE DOLLAR PORTFOLIO", InvestmentType::Appreciable},
};

}  // namespace

std::optional<PortfolioSelection> showPortfolioMenu(Console& con) {
  for (;;) {
    con.blankLines(4);
    drawBoxedMenu(con, kMenu);
    const auto key = static_cast<char>(con.readMenuKey().code());
    if (key >= '0' && key <= '4') return kSelections[key - '0'];
    if (key == '5') {
      con.clear();
      return std::nullopt;
    }
    con.beep();
    con.clear();
    con.newLine();
    con.printLine("INPUT ERROR-TRY AGAIN.");
  }
}

}  // namespace kav
