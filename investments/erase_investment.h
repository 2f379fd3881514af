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

// The steps of an erase in their order. The header goes first: without it
// no reader takes what is left for an investment, and the next creation of
// the type gives the number out again, removing a data file left behind.
// The number is freed last, when nothing of the investment is left. So a
// session ended after any step leaves the investment whole or its number
// free.
enum class EraseStep { DeleteHeader, DeleteDataFile, ReleaseNumber };
inline constexpr EraseStep kEraseSteps[] = {EraseStep::DeleteHeader, EraseStep::DeleteDataFile,
                                            EraseStep::ReleaseNumber};
void performEraseStep(IoContext& io, std::string_view headerName, EraseStep step);

// Deletes the files of `headerName` that exist and frees its number; all
// files are closed after. For the erase action, tells the user and returns
// the introductory menu when the investment was not on the portfolio, the
// master menu otherwise; for a creation, the master menu.
Place eraseInvestment(Context& ctx, std::string_view headerName, EraseCaller caller, bool notOnPortfolio = false);

// Action code 12: the file question, the header, the portfolio record
// removed, then eraseInvestment.
Place eraseInvestmentAndPortfolioRecord(Context& ctx);

}  // namespace kav
