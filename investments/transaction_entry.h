// Recording transactions: the classification menu, the prompts that fit
// the investment's type, the entry kind and the reinvestment flag, the
// numeric entry check, the confirmation and the hand-over to recording.
// Changing a record (transaction_changes.h) runs the same pieces.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/context.h"
#include "core/investment_files.h"
#include "core/places.h"
#include "records/record_file.h"

namespace kav {

// The numeric entry check: empty, or a first character of ".", "-" or a
// digit. Only the first character is examined. The amount prompts have
// already asked again for anything that is not one number ("1,000",
// "12abc"), so what fails here is a number with a leading "+".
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
  InvestmentType type = InvestmentType::Stock;
  std::string issueName;
  bool reinvests = false;
  bool newInvestment = false;  // from creation: always recorded at the end
};

// How one transaction was classified: the menu key, the entry kind that
// follows from it, the type and the reinvestment flag, and for a dollar
// type's income whether it holds a return of capital.
struct Classification {
  char key = 0;
  int entryKind = 0;  // 1 buy/sell, 2 income in cash, 3 income reinvested
  bool returnOfCapital = false;
};

// The classification menu until a key 1 to 3, then a dollar type's
// return-of-capital choice.
Classification classifyTransaction(Console& con, const TransactionDialogue& dialogue);

// Where correcting a record words its field entry differently from adding
// one; everything else is the same dialogue.
struct FieldEntryStyle {
  int blankLinesBeforeDate;
  std::string_view slashError;  // the date lacks "/" in place 3 or 6
};
inline constexpr FieldEntryStyle kAddingStyle{2, "FORMAT AS EXAMPLE 01/25/83."};
inline constexpr FieldEntryStyle kChangingStyle{1, "FORMAT AS EXAMPLE 01/09/84."};

// The date and the amounts that fit the type and classification, each
// number checked right after it is typed, F5 at the earnings going back to
// the commission; `record` gets the texts as they are to be stored.
// Anything but Accepted rejects the record: nothing of it is to be written.
EntryCheck enterTransactionFields(Console& con, const TransactionDialogue& dialogue, const Classification& c,
                                  const FieldEntryStyle& style, TransactionRecord& record);

// The two flags a dialogue keeps over all its transactions.
struct DialogueFlags {
  bool valueChanged = false;     // decides the recording to the portfolio
  bool capitalFlowSeen = false;  // a return of capital, or a reinvesting investment
  // After a record is written.
  void noteWritten(const Classification& c, bool reinvests);
};

// The confirmation after a blank line; unless key 1 asks for the answers
// again (the screen is then cleared and nothing written), writes record n
// and notes it in `flags`. True when written.
bool confirmAndWrite(Console& con, TransactionFile& data, long n, const TransactionRecord& record,
                     const TransactionDialogue& dialogue, const Classification& c, DialogueFlags& flags);

// The end of a dialogue that added or changed records: recording to the
// portfolio (the found record or a new one) when the value may have
// changed, otherwise the message that it is not recorded and its pause.
Place recordIfValueChanged(Context& ctx, const std::string& headerName, const DialogueFlags& flags);

// Runs the dialogue from transaction `firstNumber` until the user has no
// more entries, then records to the portfolio (a new investment always,
// added records when the value may have changed) or says why not.
Place runTransactionDialogue(Context& ctx, const TransactionDialogue& dialogue, long firstNumber);

// Action code 3: select an investment and add records to it.
Place addTransactionRecords(Context& ctx);

}  // namespace kav
