// Recording transactions: the classification menu, the prompts that fit
// the investment's type, the entry kind and the reinvestment flag, the
// numeric entry check, the confirmation and the hand-over to recording.
#pragma once

#include <string>
#include <string_view>

#include "core/context.h"
#include "core/places.h"

namespace kav {

// The numeric entry check: empty, or a first character of ".", "-" or a
// digit. Only the first character is examined.
bool passesNumericCheck(std::string_view text);

// The rejection of a whole record after a failed numeric check: message
// and "PRESS ENTER TO CONTINUE"; the screen is left cleared.
void rejectNonNumericEntry(Console& con);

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
