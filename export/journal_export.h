// The account as a plain-text accounting journal, in the format that
// hledger and ledger both read.
#pragma once

#include <string>
#include <string_view>

#include "export/account_snapshot.h"

namespace kav {

// Declarations of the accounts and commodities (one per investment, the
// issue name in a comment), the transactions in date order, and a price
// for each investment on the portfolio at its recorded valuation, dated
// `today` (MM-DD-YYYY). ExportError as for exportedTransactions.
std::string journalText(const AccountSnapshot& snapshot, std::string_view today);

}  // namespace kav
