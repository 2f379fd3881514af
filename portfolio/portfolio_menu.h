// The PORTFOLIO MENU both portfolio reports begin with: the whole portfolio
// or one investment type of it.
#pragma once

#include <optional>
#include <string_view>

#include "core/investment_files.h"
#include "terminal/console.h"

namespace kav {

struct PortfolioSelection {
  char key = '0';                      // "0" to "4" as read on the menu
  std::string_view title;              // the report title, leading blanks included
  std::optional<InvestmentType> type;  // the type listed; nothing lists every record

  bool complete() const { return !type; }
  // Only stocks or only bonds: the portfolio's percentage gain means
  // something, so the reports show it.
  bool showsPercentageGain() const { return type && isUnitType(*type); }
  bool lists(std::optional<InvestmentType> recordType) const { return !type || recordType == type; }
};

// Draws the menu and reads a key until one of "0" to "5" is pressed; a
// wrong key beeps and says so. Nothing for "5" (back to the master menu),
// with the screen cleared.
std::optional<PortfolioSelection> showPortfolioMenu(Console& con);

}  // namespace kav
