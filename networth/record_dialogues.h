// Creating, extending, changing and deleting the records of the two
// net-worth lists. One dialogue serves both files; what differs for the
// liabilities is a table, not a second dialogue. A record is written only
// after its last question, so F1 anywhere leaves it as it was.
#pragma once

#include <optional>

#include "core/context.h"
#include "records/record_file.h"

namespace kav {

enum class EditMode { Create, Add, Change, Delete };

// How an operation hands back to the NETWORTH MENU: drawn afresh, or
// beneath the message it left at the top of the screen.
enum class MenuReturn { Afresh, BeneathMessage };

// "ASSETS" and "LIABIL". Create refuses a file that holds a record; add
// starts after the last record; change and delete ask for a record number
// each time. Every answer is typed anew; leading blanks of an item are
// dropped and an empty item is asked again.
MenuReturn editPersonalAssets(Context& ctx, EditMode mode);
MenuReturn editLiabilities(Context& ctx, EditMode mode);

// "WHAT RECORD NUMBER DO YOU WANT": a whole number from 1 to the whole
// records of `file`, deleted ones included. Anything else beeps, closes
// all files and leaves "RECORD DOES NOT EXIST" alone on a cleared screen,
// with nothing given back.
std::optional<long> askRecordNumber(Context& ctx, RecordFile& file);

}  // namespace kav
