// Recording transactions: the classification menu, the prompts that fit
// the investment's type, the entry kind and the reinvestment flag, the
// numeric entry check, the confirmation and the hand-over to recording.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/context.h"
#include "foundation/record_file.h"
#include "core/places.h"

namespace kav {

// The numeric entry check: empty, or a first character of ".", "-" or a
// digit. Only the first character is examined.
bool passesNumericCheck(std::string_view text);

enum class EntryCheck { Accepted, NotNumeric, TooLong };

// The numeric entry check on a typed text, and whether the text stored
// for it (the typed one unless given) fits `field`: a longer one would be
// cut to another number, so it is refused as well.
EntryCheck checkNumericEntry(std::string_view typed, const Field& field,
                             std::optional<std::string_view> stored = std::nullopt);
bool fitsField(std::string_view stored, const Field& field);

// The rejection of a whole record after a failed check: its message and
// "PRESS ENTER TO CONTINUE"; the screen is left cleared.
void rejectNumericEntry(Console& con, EntryCheck why);

// "IF YOU MADE AN ERROR PRESS 1: IF NOT PRESS ENTER" and one key; true
// when the key is 1 (the answers are to be given again).
bool errorReported(Console& con);

struct TransactionDialogue {
  std::string headerName;
  char typeCode = 0;
  std::string issueName;
  bool reinvests = false;
  bool newInvestment = false;  // from creation: always recorded at the end
};

// Runs the dialogue from transaction `firstNumber` until the user has no
// more entries, then records to the portfolio (a new investment always,
// added records when the value may have changed) or says why not.
Place runTransactionDialogue(Context& ctx, const TransactionDialogue& dialogue, long firstNumber);

// Action code 3: select an investment and add records to it.
Place addTransactionRecords(Context& ctx);

}  // namespace kav
