// The transaction dialogue. Restarts ("re-enter the entire record", F5
// back to the commission) are loops inside one transaction; nothing is
// written before the confirmation.
#include "investments/transaction_entry.h"

#include "core/function_keys.h"
#include "core/investment_file_question.h"
#include "portfolio/record_to_portfolio.h"
#include "terminal/box.h"

namespace kav {

// Takes transactions from the user one at a time and appends them to an investment's data file.
// addTransactionRecords picks the investment and its next free number, and runTransactionDialogue
// then repeats classification, field entry, confirmation and writing until there are no more
// entries. The classification decides which prompts appear and how the typed texts are turned into
// stored ones. A failed numeric check rejects the whole record, so nothing reaches the file before
// confirmAndWrite. DialogueFlags gathers over the written records whether the investment's value
// moved, which decides the recording to the portfolio at the end.
bool passesNumericCheck(std::string_view text) {
  if (text.empty()) return true;
  const char c = text.front();
  return c == '.' || c == '-' || (c >= '0' && c <= '9');
}

// The first character is tested on what was typed, the width on what will be stored. The two can
// differ: a sale is typed as a positive figure and stored as a negative one, so the sign needs
// room too.
EntryCheck checkNumericEntry(std::string_view typed, const Field& field, std::optional<std::string_view> stored) {
  if (!passesNumericCheck(typed)) return EntryCheck::NotNumeric;
  return fitsField(stored.value_or(typed), field) ? EntryCheck::Accepted : EntryCheck::TooLong;
}

bool fitsField(std::string_view stored, const Field& field) {
  // A longer text would be cut by the field: another number.
  return stored.size() <= static_cast<std::size_t>(field.width);
}

void rejectNumericEntry(Console& con, EntryCheck why) {
  con.clear();
  con.beep();
  con.newLine();
  con.printLine(why == EntryCheck::TooLong ? "NUMBER TOO LONG TO STORE - YOU MUST RE-ENTER THE ENTIRE RECORD"
                                           : "MUST BE NUMERIC INPUT - YOU MUST RE-ENTER THE ENTIRE RECORD");
  con.waitForEnter("PRESS ENTER TO CONTINUE", true);
  con.clear();
}

bool errorReported(Console& con) {
  con.printLine("IF YOU MADE AN ERROR PRESS 1: IF NOT PRESS ENTER");
  return con.readMenuKey().code() == '1';
}

namespace {

// Fills a short text with blanks and cuts a long one, so the menu slot gets exactly the given
// width.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

constexpr MenuLine kClassificationLines[] = {
    menuRow("             TRANSACTION CLASSIFICATION MENU"),
    menuSlot(" YOU ARE DEALING WITH -- "),
    menuSeparator(),
    menuEmpty(),
    menuRow(" IF INVESTING (A BUYING ACTION) ---------------- PRESS 1 "),
    menuEmpty(),
    menuRow(" IF SELLING (OR RECEIVING RETURN OF CAPITAL) --- PRESS 2 "),
    menuEmpty(),
    menuRow(" IF RECORDING INCOME (IN CASH OR REINVESTED) --- PRESS 3 "),
};
constexpr BoxedMenu kClassificationMenu{9, 57, kClassificationLines};

}  // namespace

Classification classifyTransaction(Console& con, const TransactionDialogue& d) {
  Classification c;
  for (;;) {
    con.blankLines(2);
    const std::string issue[] = {padded(d.issueName, 30)};
    drawBoxedMenu(con, kClassificationMenu, issue);
    const Key key = con.readMenuKey();
    con.newLine();
    if (key.code() == '1' || key.code() == '2' || key.code() == '3') {
      c.key = static_cast<char>(key.code());
      break;
    }
    con.clear();
    con.beep();
    con.waitForEnter("ENTRY ERROR (USE 1,2 OR 3) PRESS ENTER TO RETRY", true);
  }
  const bool unitType = isUnitType(d.type);
  // Keys 1 and 2 give kind 1. Key 3 gives kind 3 for a reinvesting unit type, because units are
  // acquired, and kind 2 otherwise. A reinvesting dollar type therefore also gets kind 2 and is
  // asked for no amount.
  c.entryKind = c.key != '3' ? 1 : (unitType && d.reinvests ? 3 : 2);
  if (!unitType) {
    con.blankLines(2);
    // Asked for a dollar type's income that is not reinvested. A key other than 1 counts as no
    // return of capital.
    if (c.key == '3' && !d.reinvests) {
      con.printLine("      IF NO RETURN OF CAPITAL IS INVOLVED ----------------- PRESS ENTER");
      con.printLine("      IF CASHFLOW CONTAINS RETURN OF CAPITAL (PRINCIPLE) -- PRESS 1");
      c.returnOfCapital = con.readMenuKey().code() == '1';
    }
  }
  return c;
}

namespace {

// The last text of each unit type serves key 3 with reinvested earnings, since cash income skips
// the amount question. A dollar type's key 3 is kind 2 and does not get here, so its second text
// belongs to key 2.
const char* amountPrompt(InvestmentType type, char key) {
  switch (type) {
    case InvestmentType::Stock:
      return key == '1'   ? "ENTER THE NUMBER OF SHARES BOUGHT"
             : key == '2' ? "ENTER NUMBER OF SHARES SOLD (ENTER A POSITIVE FIGURE)"
                          : "ENTER SHARES ACQUIRED FROM REINVESTED EARNINGS";
    case InvestmentType::Bond:
      return key == '1'   ? "ENTER THE NUMBER OF BOND UNITS BOUGHT"
             : key == '2' ? "ENTER THE NO. OF BOND UNITS SOLD (ENTER A POSITIVE FIGURE)"
                          : "ENTER THE BOND UNITS ACQUIRED BY REINVESTING EARNINGS";
    case InvestmentType::Fixed:
    case InvestmentType::Appreciable:
      break;
  }
  return key == '1' ? "ENTER THE DOLLARS INVESTED" : "ENTER THE DOLLARS RETURNED (RETURN OF PRINCIPLE ONLY)";
}

std::string askDate(Console& con, const FieldEntryStyle& style) {
  for (;;) {
    con.blankLines(style.blankLinesBeforeDate);
    std::string date = con.askLine("ENTER THE TRANSACTION DATE - MONTH/DAY/YEAR  ");
    // The length test must come first: it guarantees that places 2 and 5 exist when the slashes
    // are looked up below.
    if (date.size() != 8) {
      con.beep();
      con.printLine("THIS ENTRY SHOULD BE 8 CHARACTERS - TRY AGAIN.");
      continue;
    }
    if (date[2] != '/' || date[5] != '/') {
      con.beep();
      con.printLine(style.slashError);
      continue;
    }
    return date;
  }
}

// Zero is returned as plain 0.0, because negating it would give a negative zero that could show up
// in the stored text.
double negated(double v) { return v == 0 ? 0.0 : -v; }

// The amount text as it will be stored: a sale is stored as the negative.
std::string storedAmount(const Classification& c, const std::string& typed) {
  return c.key == '2' ? numberText(negated(parseNumber(typed))) : typed;
}

}  // namespace

EntryCheck enterTransactionFields(Console& con, const TransactionDialogue& d, const Classification& c,
                                  const FieldEntryStyle& style, TransactionRecord& r) {
  namespace t = transaction_layout;
  // The caller passes the same record again after a rejection, so texts left from the failed
  // attempt are cleared before anything is asked.
  r = TransactionRecord{};
  r.date = askDate(con, style);

  const bool dollarType = isDollarType(d.type);
  bool askCommission = true;
  // Income in cash has no units or price, so both texts stay empty and the dialogue goes straight
  // to the earnings.
  if (c.entryKind == 2) {
    askCommission = false;
  } else {
    con.newLine();
    r.amount = con.askNumberText(amountPrompt(d.type, c.key), true);
    if (auto why = checkNumericEntry(r.amount, t::amount, storedAmount(c, r.amount)); why != EntryCheck::Accepted) return why;
    if (c.entryKind == 3) {
      con.newLine();
    } else if (dollarType) {
      con.newLine();
      // A dollar type's amount is already money. With a price of 1, units times price gives that
      // same amount.
      r.unitPrice.assign(1, '1');  // not = "1": a false -Wrestrict of g++ 12
    } else {
      con.newLine();
      r.unitPrice = con.askNumberText("ENTER THE UNIT PRICE", true);
      if (auto why = checkNumericEntry(r.unitPrice, t::unitPrice); why != EntryCheck::Accepted) return why;
      con.newLine();
    }
  }

  // F5 at the earnings prompt goes back to the commission question.
  const ReturnPoint commissionPrompt(con.returnPoints(), {5});
  for (;;) {
    if (askCommission) {
      r.commission = con.askNumberText("ENTER ANY COMMISSION OR OTHER EXPENSE", true);
      if (auto why = checkNumericEntry(r.commission, t::commission); why != EntryCheck::Accepted) return why;
      // Buying and selling end here; the earnings are asked for kinds 2 and 3.
      if (c.entryKind == 1) break;
    }
    con.newLine();
    // The key scope lives inside the try block, so F5 has this meaning during the earnings prompt
    // and not at the questions before or after it.
    try {
      const FunctionKeyScope keys(con.traps(), KeyContext::EarningsPrompt,
                                  {{KeyAction::BackToCommission, [&commissionPrompt] { commissionPrompt.returnHere(); }}});
      r.earnings = con.askNumberText("ENTER THE EARNINGS RECEIVED (INTEREST, DIVIDEND OR OTHER CASHFLOW)", true);
    } catch (const ReturnTo& to) {
      // A return aimed at some other point is passed on to whoever set it up.
      if (!commissionPrompt.owns(to)) throw;
      con.newLine();
      // Income in cash skipped the commission at first. Going back with F5 turns the question on,
      // and that is how such a record can get a commission. The earnings are then asked again.
      askCommission = true;
      continue;
    }
    if (auto why = checkNumericEntry(r.earnings, t::earnings); why != EntryCheck::Accepted) return why;
    // The portion is held in the amount field for now, which is empty because this is kind 2. The
    // sign and the reduced earnings are worked out after the loop, and the width is checked there
    // as well.
    if (c.returnOfCapital) r.amount = con.askNumberText("ENTER THE PORTION THAT IS RETURN OF CAPITAL", true);
    if (!passesNumericCheck(r.amount)) return EntryCheck::NotNumeric;
    con.newLine();
    break;
  }

  // Key 2 and a return of capital exclude each other, as the latter needs key 3, so the amount is
  // negated at most once.
  if (c.key == '2') r.amount = storedAmount(c, r.amount);
  if (c.returnOfCapital) {
    // The portion is read before the amount is overwritten, as both results need it. With earnings
    // of 500 and a portion of 200, the record stores an amount of -200 and earnings of 300.
    const double portion = parseNumber(r.amount);
    r.amount = numberText(negated(portion));
    r.earnings = numberText(parseNumber(r.earnings) - portion);
  }
  // What the derivations wrote must fit as well.
  if (!fitsField(r.amount, t::amount) || !fitsField(r.earnings, t::earnings)) return EntryCheck::TooLong;
  return EntryCheck::Accepted;
}

// The flags are raised and not lowered, so one value-moving record is enough for the whole
// dialogue. Cash income without a return of capital, on an investment that does not reinvest,
// leaves both as they were.
void DialogueFlags::noteWritten(const Classification& c, bool reinvests) {
  if (c.returnOfCapital || reinvests) capitalFlowSeen = true;
  if (c.entryKind != 2 || capitalFlowSeen) valueChanged = true;
}

bool confirmAndWrite(Console& con, TransactionFile& data, long n, const TransactionRecord& record,
                     const TransactionDialogue& d, const Classification& c, DialogueFlags& flags) {
  con.newLine();
  if (errorReported(con)) {
    con.clear();
    return false;
  }
  data.write(n, record);
  // Noted after the write, so that an entry the user takes back does not cause a recording.
  flags.noteWritten(c, d.reinvests);
  return true;
}

Place recordIfValueChanged(Context& ctx, const std::string& headerName, const DialogueFlags& flags) {
  if (flags.valueChanged) {
    recordToPortfolio(ctx, {headerName, RecordingTarget::FoundOrAppend});
    return Place::MasterMenu;
  }
  Console& con = ctx.console;
  con.blankLines(3);
  con.at(10, "DOES NOT RECORD TO PORTFOLIO AS INVESTMENT VALUE IS NOT CHANGED");
  con.newLine();
  con.pause(5000);
  con.clear();
  ctx.closeAllFiles();
  return Place::MasterMenu;
}

namespace {

void showEntryHeading(Console& con, const TransactionDialogue& d, long n) {
  con.clear();
  con.newLine();
  con.at(5, "YOU ARE ENTERING RECORD NUMBER ");
  con.printNumber(static_cast<double>(n));
  con.at(43, d.issueName);
  con.newLine();
}

// True for "Y", false for "N".
bool askMoreEntries(Console& con) {
  for (;;) {
    con.clear();
    con.blankLines(2);
    con.at(25, "DO YOU HAVE MORE ENTRIES (Y OR N)?");
    const Key key = con.readMenuKey();
    con.clear();
    if (key.upperCode() == 'Y') return true;
    if (key.upperCode() == 'N') return false;
    con.beep();
    con.waitForEnter("INPUT ERROR - PRESS ENTER.", true);
  }
}

}  // namespace

Place runTransactionDialogue(Context& ctx, const TransactionDialogue& d, long firstNumber) {
  Console& con = ctx.console;
  TransactionFile data(ctx, d.headerName);
  DialogueFlags flags;
  long n = firstNumber;
  for (;;) {
    const Classification c = classifyTransaction(con, d);
    TransactionRecord record;
    // A rejected entry repeats the fields under the same classification and number. Pressing 1 at
    // the confirmation goes further back, to the classification menu, still with the same number.
    for (;;) {
      showEntryHeading(con, d, n);
      const EntryCheck why = enterTransactionFields(con, d, c, kAddingStyle, record);
      if (why == EntryCheck::Accepted) break;
      rejectNumericEntry(con, why);
    }
    if (!confirmAndWrite(con, data, n, record, d, c, flags)) continue;
    if (!askMoreEntries(con)) break;
    // The number advances after a written record alone, so retries leave no gap.
    ++n;
  }

  con.clear();
  ctx.closeAllFiles();
  // A new investment is recorded whatever the flags say, and into a free slot, without a search
  // for an existing entry.
  if (d.newInvestment) {
    recordToPortfolio(ctx, {d.headerName, RecordingTarget::FirstFreeSlot});
    return Place::MasterMenu;
  }
  return recordIfValueChanged(ctx, d.headerName, flags);
}

Place addTransactionRecords(Context& ctx) {
  const SelectedFile file = selectInvestmentFile(ctx);
  // The number is carried out of the inner block, so this file object is gone before the header is
  // opened and the dialogue opens its own.
  long next = 0;
  {
    // The data file is opened before the header is read, as the operation
    // always has: a missing investment leaves its empty data file behind.
    TransactionFile data(ctx, file.name);
    next = data.nextNumber();
  }
  const InvestmentHeader header = openInvestmentHeader(ctx, file.name);
  TransactionDialogue d{file.name, file.type, header.issueName, header.reinvests(), false};
  return runTransactionDialogue(ctx, d, next);
}

}  // namespace kav
