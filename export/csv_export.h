// The account as CSV for a spreadsheet: a header row, then one row per
// transaction that is not deleted, investment by investment in record
// order, with the figures as stored.
#pragma once

#include <string>
#include <string_view>

#include "export/account_snapshot.h"

namespace kav {

// Fields with a comma, a quote or a line break are quoted, quotes
// doubled; rows end in CR LF.
std::string csvField(std::string_view text);

// ExportError as for exportedTransactions.
std::string csvText(const AccountSnapshot& snapshot);

}  // namespace kav
