// Correcting transactions: a record named by its number is shown, then
// either replaced as a whole through the dialogue of transaction entry or
// overwritten with the deletion mark. Its number stays taken either way.
#pragma once

#include "core/context.h"
#include "core/investment_files.h"
#include "core/places.h"

namespace kav {

// Action code 4: replace records of one investment until the user has no
// more changes, then record it to the portfolio when its value may have
// changed or say why not.
Place changeTransactionRecords(Context& ctx);

// Action code 5: mark records of one investment deleted until the user has
// no more deletions, then record it to the portfolio.
Place deleteTransactionRecords(Context& ctx);

// The present content of record n under its headings, in the layout of
// the unit or the dollar types; a deleted record's date shows as 00/00/00.
void showRecordDisplay(Console& con, InvestmentType type, long n, const TransactionRecord& record);

}  // namespace kav
