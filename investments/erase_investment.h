// Erasing an investment: its header and data files deleted and its file
// number released, either by the erase action after its portfolio record
// was removed, or silently when a creation is abandoned.
#pragma once

#include <string_view>

#include "core/context.h"
#include "core/places.h"

namespace kav {

enum class EraseCaller {
  AbandonedCreation,  // nothing is shown
  EraseAction,        // the messages, and the menu the outcome leads to
};

// Deletes the files of `headerName` that exist and frees its number; all
// files are closed after. For the erase action, tells the user and returns
// the introductory menu when the investment was not on the portfolio, the
// master menu otherwise; for a creation, the master menu.
Place eraseInvestment(Context& ctx, std::string_view headerName, EraseCaller caller, bool notOnPortfolio = false);

// Action code 12: the file question, the header, the portfolio record
// removed, then eraseInvestment.
Place eraseInvestmentAndPortfolioRecord(Context& ctx);

}  // namespace kav
