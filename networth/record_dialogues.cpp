// The record dialogue of the net-worth lists, told once over the record
// type, with each file's texts, columns and questions as a table.
#include "networth/record_dialogues.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/report_output.h"
#include "networth/net_worth_files.h"
#include "records/format_using.h"
#include "records/mbf.h"
#include "records/typed_record_file.h"

namespace kav {

namespace {

// Runs create, add, change and delete for either list. editList opens the file and settles the
// record number, enterRecord or deleteRecord writes at that number, and moreToDo decides whether
// to go round again. The texts, columns and record construction come from a ListDialogue table, so
// the steps themselves do not depend on the record type. Refusals close all files and leave a
// message for the menu to be drawn under.
std::string money(double value) { return formatUsing(kNetWorthMoneyMask, value); }

// What one file's dialogue says and shows.
template <class Record>
struct ListDialogue {
  std::string_view fileName;
  std::string_view existsMessage;  // create on a file that holds a record
  // The record chosen for change or delete: headings, rule and its line.
  Line shownHeading;
  Line shownRule;
  // A plain function pointer, so the lambda given here cannot capture; all it needs must come in
  // as n and the record.
  Line (*shownRecord)(long n, const Record& record);
  std::string_view itemQuestion;
  // Asked in this order, and each answer lands at the same index in the vector given to
  // fromAnswers. Adding, removing or moving a question means changing fromAnswers with it.
  std::vector<std::string_view> amountQuestions;
  Record (*fromAnswers)(const std::string& item, const std::vector<double>& amounts);
  int notDeletedColumn;
  int blankLinesAfterNotDeleted;
  std::string_view moreEntriesQuestion;  // create and add, and after INPUT ERROR.
};

// The table is filled by position, so its values must stay in the member order of ListDialogue.
ListDialogue<PersonalAssetRecord> assetDialogue() {
  return {
      asset_layout::kFileName,
      "PERSONAL ASSET FILE ALREADY EXISTS",
      {{1, "RN"}, {24, "ASSET"}, {55, "COST-MARKET"}, {68, "MARKET VALUE"}},
      {{1, "=="}, {6, std::string(43, '=')}, {54, "============"}, {68, "============"}},
      [](long n, const PersonalAssetRecord& r) -> Line {
        return {{1, plainNumberText(double(n))}, {6, r.assetItem}, {53, money(r.assetCost)},
                {67, money(r.assetMarketValue)}};
      },
      "WHAT IS THE PERSONAL ASSET ITEM",
      {"WHAT IS THE ASSET COST (USE MARKET VALUE IF COST IS UNKNOWN)", "WHAT IS THE ASSET MARKET VALUE"},
      [](const std::string& item, const std::vector<double>& amounts) {
        // Index 0 is the cost and 1 the market value, as in the questions above. at() throws if a
        // question is missing instead of reading past the end.
        return PersonalAssetRecord{item, amounts.at(0), amounts.at(1)};
      },
      11,
      1,
      "           DO YOU HAVE MORE ENTRIES, Y OR N?",
  };
}

ListDialogue<LiabilityRecord> liabilityDialogue() {
  return {
      liability_layout::kFileName,
      "LIABILITY FILE ALREADY EXISTS",
      {{1, "RN"}, {15, "LIABILITY ITEM"}, {58, "LIABILITY"}},
      {{1, "==="}, {6, std::string(38, '=')}, {56, "============"}},
      [](long n, const LiabilityRecord& r) -> Line {
        return {{1, plainNumberText(double(n))}, {6, r.liabilityItem}, {54, money(r.liabilityAmount)}};
      },
      "WHAT IS THE LIABILITY ITEM",
      {"WHAT IS THE LIABILITY AMOUNT"},
      [](const std::string& item, const std::vector<double>& amounts) {
        return LiabilityRecord{item, amounts.at(0)};
      },
      1,
      2,
      "          DO YOU HAVE MORE ENTRIES, Y OR N?",
  };
}

// An item that fits the field and would not read as deleted: the text
// answer has no leading blanks, so only an empty one needs refusing.
template <class Record>
std::string askItem(Console& con, const ListDialogue<Record>& list) {
  for (;;) {
    con.blankLines(2);
    const std::string item = con.askText(list.itemQuestion);
    con.newLine();
    // Checked before writing, since a longer item would be cut to the field. An item of 42
    // characters is reported as 3 too many; the unsigned subtraction cannot wrap because it runs
    // only above 39.
    if (item.size() > static_cast<std::size_t>(kItemWidth)) {
      con.printLine("YOU CAN NOT ENTER MORE THAN 39 CHARACTERS.");
      con.print("YOU HAVE ");
      con.printNumber(double(item.size() - kItemWidth));
      con.printLine(" TOO MANY CHARACTERS-TRY AGAIN.");
      continue;
    }
    if (item.empty()) {
      con.printLine("YOU CAN NOT ENTER A BLANK ITEM-TRY AGAIN.");
      continue;
    }
    return item;
  }
}

// A number the 4-byte field can hold; a larger one would be stored as
// another number, so it is asked again.
double askAmount(Console& con, std::string_view question) {
  for (;;) {
    const double amount = con.askNumber(question);
    // The absolute value bounds negative amounts as well, which are otherwise accepted.
    if (std::fabs(amount) <= kLargestMbfSingle) return amount;
    con.beep();
    con.printLine("YOU CAN NOT ENTER AN AMOUNT THAT LARGE-TRY AGAIN.");
  }
}

// The item and amounts until no error is reported, then the record
// written at `n`.
template <class Record>
void enterRecord(Console& con, TypedRecordFile<Record>& file, const ListDialogue<Record>& list, long n) {
  for (;;) {
    const std::string item = askItem(con, list);
    // Made anew on each pass, so amounts from an entry reported as wrong cannot shift the indexes
    // of the next.
    std::vector<double> amounts;
    for (std::size_t i = 0; i < list.amountQuestions.size(); ++i) {
      if (i > 0) con.newLine();
      amounts.push_back(askAmount(con, list.amountQuestions[i]));
    }
    con.blankLines(2);
    const double error = con.askNumber("IF THERE IS AN ERROR PRESS 1: OTHERWISE PRESS ENTER");
    con.clear();
    // Only 1 starts over, from the item question, with nothing written yet. Any other number
    // accepts the entry.
    if (error == 1) continue;
    file.write(n, list.fromAnswers(item, amounts));
    con.clear();
    return;
  }
}

template <class Record>
void showRecord(Console& con, const ListDialogue<Record>& list, long n, const Record& record) {
  con.newLine();
  showLine(con, list.shownHeading);
  showLine(con, list.shownRule);
  showLine(con, list.shownRecord(n, record));
}

// Overwrites the record where it stands instead of removing it, so later records keep their
// numbers and the record count does not fall. Any answer but 1 leaves the file untouched.
template <class Record>
void deleteRecord(Console& con, TypedRecordFile<Record>& file, const ListDialogue<Record>& list, long n) {
  con.newLine();
  if (con.askNumber("TO DELETE THE RECORD PRESS 1: OTHERWISE PRESS ENTER") != 1) {
    con.newLine();
    con.at(list.notDeletedColumn, "THE RECORD WAS NOT DELETED.");
    con.newLine();
    con.blankLines(list.blankLinesAfterNotDeleted);
    return;
  }
  // The deletion mark: a blank item and zero amounts.
  file.write(n, Record{});
  con.clear();
  con.newLine();
  con.at(11, "THE RECORD IS DELETED.");
  con.newLine();
  con.blankLines(2);
}

// True for Y, false for N; any other key asks again.
template <class Record>
bool moreToDo(Console& con, const ListDialogue<Record>& list, EditMode mode) {
  switch (mode) {
    case EditMode::Delete: con.print("          DO YOU HAVE MORE DELETIONS, Y OR N?"); break;
    case EditMode::Change: con.print("          DO YOU HAVE MORE CHANGES, Y OR N?"); break;
    default:
      con.newLine();
      con.print(list.moreEntriesQuestion);
  }
  // Loops until Y or N is pressed. The screen is cleared after a wrong key, so the question has to
  // be printed again each time.
  for (;;) {
    const Key key = con.readMenuKey();
    if (key.upperCode() == 'Y') return true;
    if (key.upperCode() == 'N') return false;
    con.beep();
    con.clear();
    con.newLine();
    con.printLine("INPUT ERROR.");
    con.newLine();
    con.print(list.moreEntriesQuestion);
  }
}

template <class Record>
MenuReturn editList(Context& ctx, const ListDialogue<Record>& list, EditMode mode) {
  Console& con = ctx.console;
  TypedRecordFile<Record> file(ctx.files, ctx.dirs.current(), list.fileName);
  const long records = wholeRecordCount(file.recordCount());
  // The first free number: a count of 5.4 gives 5 whole records, and the new one is written as
  // record 6.
  long n = records + 1;
  // Deleted records count here too, so a file holding nothing else is still refused. With no whole
  // record, create goes on exactly as add does, from record 1.
  if (mode == EditMode::Create && records >= 1) {
    con.beep();
    con.clear();
    ctx.closeAllFiles();
    con.newLine();
    con.printLine(list.existsMessage);
    return MenuReturn::BeneathMessage;
  }
  const bool choosesRecords = mode == EditMode::Change || mode == EditMode::Delete;
  for (;;) {
    if (choosesRecords) {
      // Asked on every pass, so each change or deletion picks its own record. A deleted one may be
      // chosen, and changing it brings it back, because enterRecord accepts no blank item.
      const auto chosen = askRecordNumber(ctx, file.raw());
      // askRecordNumber has already closed the files and left its message, so clearing the screen
      // here would lose it.
      if (!chosen) return MenuReturn::BeneathMessage;
      n = *chosen;
      showRecord(con, list, n, file.read(n));
    }
    if (mode == EditMode::Delete)
      deleteRecord(con, file, list, n);
    else
      enterRecord(con, file, list, n);
    if (!moreToDo(con, list, mode)) break;
    // Only appending moves n on: with 5 records the first entry goes to 6 and the next to 7.
    // Change and delete take a new n at the top of the loop.
    if (choosesRecords)
      con.clear();
    else
      ++n;
  }
  con.clear();
  ctx.closeAllFiles();
  return MenuReturn::Afresh;
}

}  // namespace

std::optional<long> askRecordNumber(Context& ctx, RecordFile& file) {
  Console& con = ctx.console;
  con.newLine();
  const double answer = con.askNumber("WHAT RECORD NUMBER DO YOU WANT");
  const long records = wholeRecordCount(file.recordCount());
  // The cast follows the check because it drops fractions: unchecked, 2.5 would quietly become
  // record 2.
  if (isRecordNumber(answer, static_cast<double>(records))) return static_cast<long>(answer);
  con.beep();
  ctx.closeAllFiles();
  // Cleared before printing, so that the message is what remains for the menu to stand beneath.
  con.clear();
  con.printLine("RECORD DOES NOT EXIST");
  return std::nullopt;
}

MenuReturn editPersonalAssets(Context& ctx, EditMode mode) { return editList(ctx, assetDialogue(), mode); }

MenuReturn editLiabilities(Context& ctx, EditMode mode) { return editList(ctx, liabilityDialogue(), mode); }

}  // namespace kav
