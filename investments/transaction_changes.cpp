// Changing and deleting transaction records. Each record is written as soon
// as it is confirmed (a change) or answered (a deletion), so a later abort
// never undoes it and never leaves half a record.
#include "investments/transaction_changes.h"

#include <optional>

#include "core/investment_file_question.h"
#include "core/report_output.h"
#include "investments/transaction_entry.h"
#include "portfolio/record_to_portfolio.h"
#include "portfolio/valuation.h"
#include "records/format_using.h"

namespace kav {

namespace {

std::string fu(std::string_view mask, double value) { return formatUsing(mask, value); }

std::string shownDate(const TransactionRecord& record) { return isDeleted(record) ? "00/00/00" : record.date; }

void showUnitRecord(Console& con, long n, const TransactionRecord& r) {
  showLine(con, {{26, "SHARES"}, {53, "FEE"}, {63, "INT"}});
  showLine(con, {{7, "REC."}, {26, "BOUGHT"}, {54, "OR"}, {63, "OR"}});
  showLine(con, {{7, "NO."}, {15, "DATE"}, {26, "-SOLD"}, {40, "PRICE"}, {52, "COMM."}, {63, "DIV"}});
  showLine(con, {{7, "---"}, {13, "--------"}, {23, "----------"}, {37, "---------"}, {47, "---------"},
                 {58, "----------"}});
  showLine(con, {{7, fu("###", double(n))}, {13, shownDate(r)}, {23, fu("###,###.##", r.amountValue())},
                 {37, fu("##,###.##", r.unitPriceValue())},
                 {47, formatUsing("##,###.##", r.commissionValue(), Precision::Single)},
                 {58, fu("###,###.##", r.earningsValue())}});
}

void showDollarRecord(Console& con, long n, const TransactionRecord& r) {
  showLine(con, {{34, "DOLLARS"}, {50, "FEE"}, {58, "INTEREST"}});
  showLine(con, {{12, "REC."}, {33, "INVESTED"}, {51, "&"}, {58, "OR OTHER"}});
  showLine(con, {{12, "NO."}, {21, "DATE"}, {32, "-RETURNED"}, {50, "COMM."}, {59, "INCOME"}});
  showLine(con, {{12, "---"}, {19, "--------"}, {32, "----------"}, {48, "------"}, {57, "---------"}});
  showLine(con, {{12, fu("###", double(n))}, {19, shownDate(r)}, {31, fu("###,###.##", r.amountValue())},
                 {45, formatUsing("##,###.##", r.commissionValue(), Precision::Single)},
                 {56, fu("###,###.##", r.earningsValue())}});
}

// A number outside the file ends the operation. What was written before
// stays written; when that moved the value, the investment is recorded to
// the portfolio before the operation ends, or the portfolio would keep
// holdings the records no longer show.
Place recordDoesNotExist(Context& ctx, const std::string& headerName, bool valueMoved) {
  Console& con = ctx.console;
  con.clear();
  ctx.closeAllFiles();
  con.beep();
  con.printLine("RECORD DOES NOT EXIST");
  if (valueMoved) recordToPortfolio(ctx, {headerName, RecordingTarget::FoundOrAppend});
  return Place::MasterMenu;
}

// Asks `question` at `column` after two blank lines until the key is Y or
// N (either case); any other key beeps and shows `refusal` at
// `refusalColumn`. True for Y.
bool askYesOrNo(Console& con, int column, std::string_view question, int refusalColumn,
                std::string_view refusal) {
  for (;;) {
    con.blankLines(2);
    con.at(column, question);
    const Key key = con.readMenuKey();
    con.clear();
    if (key.upperCode() == 'Y') return true;
    if (key.upperCode() == 'N') return false;
    con.beep();
    con.at(refusalColumn, refusal);
    con.newLine();
  }
}

}  // namespace

void showRecordDisplay(Console& con, InvestmentType type, long n, const TransactionRecord& record) {
  con.newLine();
  if (isUnitType(type))
    showUnitRecord(con, n, record);
  else
    showDollarRecord(con, n, record);
}

Place changeTransactionRecords(Context& ctx) {
  Console& con = ctx.console;
  con.clear();
  const SelectedFile file = selectInvestmentFile(ctx);
  DialogueFlags flags;
  const InvestmentHeader header = openInvestmentHeader(ctx, file.name);
  const TransactionDialogue d{file.name, file.type, header.issueName, header.reinvests(), false};
  TransactionFile data(ctx, file.name);
  con.newLine();

  for (bool more = true; more;) {
    const double typed = con.askNumber("WHAT RECORD DO YOU WISH TO CHANGE  ", true);
    con.clear();
    con.newLine();
    con.print("YOU ARE CHANGING RECORD NO. ");
    con.printNumber(typed);
    con.print(" OF ");
    con.printLine(d.issueName);
    if (!isRecordNumber(typed, data.recordCount())) return recordDoesNotExist(ctx, file.name, flags.valueChanged);
    const long n = static_cast<long>(typed);
    const TransactionRecord present = data.read(n);
    showRecordDisplay(con, d.type, n, present);

    const Classification c = classifyTransaction(con, d);
    showRecordDisplay(con, d.type, n, present);
    TransactionRecord replacement;
    if (const EntryCheck why = enterTransactionFields(con, d, c, kChangingStyle, replacement);
        why != EntryCheck::Accepted) {
      // The whole changed record is given again, from its number.
      rejectNumericEntry(con, why);
      continue;
    }
    // Key 1 at the confirmation goes back to the record number as well.
    if (!confirmAndWrite(con, data, n, replacement, d, c, flags)) continue;
    // The record the change replaced may have counted where the new one
    // does not: a purchase turned into cash income moves the value too.
    if (entersValuation(present, d.type, d.reinvests) || entersValuation(replacement, d.type, d.reinvests))
      flags.valueChanged = true;
    more = askYesOrNo(con, 17, "DO YOU HAVE MORE CHANGES (Y OR N)?", 19, "ANSWER SHOULD BE Y OR N.");
  }

  data.close();
  con.blankLines(2);
  return recordIfValueChanged(ctx, file.name, flags);
}

Place deleteTransactionRecords(Context& ctx) {
  Console& con = ctx.console;
  con.clear();
  const SelectedFile file = selectInvestmentFile(ctx);
  // A missing investment has no records to delete: its data file is not
  // made just to find that out.
  std::optional<TransactionFile> data;
  if (entryExists(ctx.dirs.current(), dataFileName(file.name))) data.emplace(ctx, file.name);
  con.newLine();

  // A deletion written in an earlier round is recorded to the portfolio
  // however the dialogue ends, F1 aside.
  bool deleted = false;
  for (bool more = true; more;) {
    const double typed = con.askNumber("WHAT RECORD DO YOU WISH TO DELETE  ", true);
    if (!data || !isRecordNumber(typed, data->recordCount())) return recordDoesNotExist(ctx, file.name, deleted);
    const long n = static_cast<long>(typed);
    showRecordDisplay(con, file.type, n, data->read(n));

    con.newLine();
    const double answer = con.askNumber("PRESS 1 TO DELETE THE RECORD: OTHERWISE PRESS 2 (AND ENTER)", true);
    con.clear();
    if (answer == 2) {
      con.at(20, "THE RECORD WAS NOT DELETED.");
      con.newLine();
      data->close();
      if (deleted) recordToPortfolio(ctx, {file.name, RecordingTarget::FoundOrAppend});
      return Place::MasterMenu;
    }
    data->write(n, TransactionRecord::deletionMark());
    deleted = true;
    more = askYesOrNo(con, 19, "DO YOU HAVE MORE DELETIONS (Y OR N)?", 15, "INPUT ERROR.");
  }

  data->close();
  con.clear();
  recordToPortfolio(ctx, {file.name, RecordingTarget::FoundOrAppend});
  return Place::MasterMenu;
}

}  // namespace kav
