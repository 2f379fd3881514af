// Investment header, data and number-registry files, and the operations
// the investment dialogues share on them.
#include "investments/investment_files.h"

#include <cmath>

#include "foundation/mbf.h"
#include "shell/places.h"

namespace kav {

namespace {

// One investment type with the letter that starts its file names, the registry file of its numbers
// and its one-character code.
struct TypeRow {
  InvestmentType type;
  char letter;
  const char* registry;
  char code;
};

// The code is not the digit of the creation menu: a stock is picked with 1 but has code '2'.
// Letters must stay distinct, because typeOfFileName takes the first row that matches.
constexpr TypeRow kTypes[] = {
    {InvestmentType::Stock, 'S', "SNM", '2'},
    {InvestmentType::Bond, 'B', "BNM", '0'},
    {InvestmentType::Fixed, 'D', "DNM", '1'},
    {InvestmentType::Appreciable, 'P', "PNM", '3'},
};

const TypeRow& rowOf(InvestmentType type) {
  for (const auto& r : kTypes)
    if (r.type == type) return r;
  // Reached only by a value outside the table, which is then treated as a stock.
  return kTypes[0];
}

}  // namespace

char fileLetter(InvestmentType type) { return rowOf(type).letter; }
std::string registryName(InvestmentType type) { return rowOf(type).registry; }
char typeCode(InvestmentType type) { return rowOf(type).code; }

// Capital letters only: "s5" gives nothing, so typed names go through checkInvestmentFileName
// first.
std::optional<InvestmentType> typeOfFileName(std::string_view headerName) {
  if (headerName.empty()) return std::nullopt;
  for (const auto& r : kTypes)
    if (r.letter == headerName.front()) return r.type;
  return std::nullopt;
}

char typeCodeOf(std::string_view headerName) {
  const auto type = typeOfFileName(headerName);
  // The failure value is the zero character, not '0', which is the code of a bond.
  return type ? typeCode(*type) : 0;
}

// "S5" has its transactions in "XS5". X is no type letter, so checkInvestmentFileName refuses a
// data file's name as an answer.
std::string dataFileName(std::string_view headerName) { return "X" + std::string(headerName); }

InvestmentHeader InvestmentHeader::fromBuffer(const RecordBuffer& buffer) {
  namespace h = header_layout;
  // The values are matched by position, so their order here must follow the order of the struct's
  // members.
  return {buffer.text(h::issueName), buffer.text(h::owner),    buffer.text(h::riskFactor),
          buffer.text(h::comment1),  buffer.text(h::comment2), buffer.text(h::reinvestFlag)};
}

void InvestmentHeader::toBuffer(RecordBuffer& buffer) const {
  namespace h = header_layout;
  buffer.setField(h::issueName, issueName);
  buffer.setField(h::owner, owner);
  buffer.setField(h::riskFactor, riskFactor);
  buffer.setField(h::comment1, comment1);
  buffer.setField(h::comment2, comment2);
  buffer.setField(h::reinvestFlag, reinvestFlag);
}

TransactionRecord TransactionRecord::fromBuffer(const RecordBuffer& buffer) {
  namespace t = transaction_layout;
  return {buffer.text(t::date), buffer.text(t::amount), buffer.text(t::unitPrice),
          buffer.text(t::commission), buffer.text(t::earnings)};
}

void TransactionRecord::toBuffer(RecordBuffer& buffer) const {
  namespace t = transaction_layout;
  buffer.setField(t::date, date);
  buffer.setField(t::amount, amount);
  buffer.setField(t::unitPrice, unitPrice);
  buffer.setField(t::commission, commission);
  buffer.setField(t::earnings, earnings);
}

// The leading 9 of the date is what isDeleted looks for; the zeros keep the other fields readable
// as numbers.
TransactionRecord TransactionRecord::deletionMark() { return {"99/99/99", "0", "0", "0", "0"}; }

double TransactionRecord::commissionValue() const { return toSingle(parseNumber(commission)); }

// Only the first character counts, so a stored date needs a two-digit month: 09/15/85 is live,
// while 9/15/85 would read as deleted.
bool isDeleted(std::string_view date) { return !date.empty() && date.front() == '9'; }

// 0.001 has no exact binary form. Both sides are rounded to single precision, since a value that
// has been through single would not equal the double constant.
bool isClosingMarker(double commission) { return toSingle(commission) == toSingle(0.001); }

long roundRecordCount(double count) {
  // Exactly half a record does not count; more than half does.
  return static_cast<long>(std::ceil(count - 0.5));
}

// Takes the header's name, not the data file's: passing "XS5" would open "XXS5".
TransactionFile::TransactionFile(IoContext& io, std::string_view headerName)
    : file_(io.files, io.dirs.current(), dataFileName(headerName), transaction_layout::kLength) {}

long TransactionFile::roundedCount() const { return roundRecordCount(file_.recordCount()); }

TransactionRecord TransactionFile::read(long n) {
  file_.read(n);
  return TransactionRecord::fromBuffer(file_.buffer());
}

void TransactionFile::write(long n, const TransactionRecord& record) {
  // A fresh buffer: no bytes of an earlier read leak into the record.
  file_.buffer().zero();
  record.toBuffer(file_.buffer());
  file_.write(n);
}

// Checks the form only, not whether the file exists, and returns the name with its letter
// capitalised. "s12" gives "S12"; "S", "S123", "S1A" and "X5" give nothing. "S0" passes, so code
// that uses the number must check its range itself, as releaseFileNumber does.
std::optional<std::string> checkInvestmentFileName(std::string_view answer) {
  if (answer.empty()) return std::nullopt;
  std::string name(answer);
  auto first = static_cast<unsigned char>(name[0]);
  if (first >= 91) name[0] = static_cast<char>(first - 32);
  const char c = name[0];
  if (c != 'B' && c != 'D' && c != 'S' && c != 'P') return std::nullopt;
  if (name.size() != 2 && name.size() != 3) return std::nullopt;
  for (std::size_t i = 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
  return name;
}

SelectedFile selectInvestmentFile(Context& ctx) {
  Console& con = ctx.console;
  const char* question = ctx.session.actionCode == 9
                             ? "WHAT FILE DO YOU WANT TO RE-RECORD TO THE PORTFOLIO FILE"
                             : "WHAT INVESTMENT FILE DO YOU WANT";
  ctx.session.fileNameQuestionActive = true;
  for (;;) {
    con.blankLines(3);
    con.at(10, "** Press F4 & ENTER  if you need the list of file names **.");
    con.newLine();
    con.blankLines(2);
    const auto name = checkInvestmentFileName(con.askText(question, true));
    if (name) {
      // Past the question an F4 list returns to the master menu.
      ctx.session.fileNameQuestionActive = false;
      con.clear();
      return {*name, typeCodeOf(*name)};
    }
    con.clear();
    con.newLine();
    con.beep();
    con.at(20, "IMPROPER FILE NAME - TRY AGAIN.");
    con.newLine();
  }
}

// Says nothing to the user when the file is missing; openInvestmentHeader adds the message and the
// jump for the dialogues.
std::optional<InvestmentHeader> readInvestmentHeader(IoContext& io, std::string_view headerName) {
  auto file = openIfExists(io.files, io.dirs.current(), headerName, header_layout::kLength);
  if (!file) return std::nullopt;
  InvestmentHeader header = InvestmentHeader::fromBuffer(file->buffer());
  file->close();
  return header;
}

// Returns only with a header. Otherwise it throws JumpTo after the user presses ENTER, so callers
// need no check, but must not have begun a change they would have to undo.
InvestmentHeader openInvestmentHeader(Context& ctx, std::string_view headerName) {
  if (auto header = readInvestmentHeader(ctx, headerName)) return *header;
  Console& con = ctx.console;
  ctx.closeAllFiles();
  con.beep();
  con.clear();
  con.newLine();
  con.waitForEnter("FILE DOES NOT EXIST - PRESS ENTER", true);
  throw JumpTo{Place::MasterMenu};
}

// Claims the lowest free number. Slot k of the registry is taken when it holds k itself, and free
// when it holds anything else. With 1 and 2 taken and slot 3 blank, "3" is written to slot 3 and
// "S3" returned for a stock. The claim is on file before the caller creates the header.
std::optional<std::string> allocateFileNumber(IoContext& io, InvestmentType type) {
  RecordFile registry(io.files, io.dirs.current(), registryName(type), registry_layout::kLength);
  for (int k = 1; k <= registry_layout::kHighestNumber; ++k) {
    // A registry with more records than the highest number ends the search at once, as if all
    // numbers were used.
    if (registry.recordCount() > registry_layout::kHighestNumber) break;
    registry.read(k);
    if (parseNumber(registry.buffer().text(registry_layout::number)) == k) continue;
    const std::string digits = std::to_string(k);
    registry.buffer().setField(registry_layout::number, digits);
    registry.write(k);
    registry.close();
    return std::string(1, fileLetter(type)) + digits;
  }
  return std::nullopt;
}

// Shows the message only; the caller chooses the menu that follows.
void reportAllFileNumbersUsed(Context& ctx) {
  Console& con = ctx.console;
  con.clear();
  ctx.closeAllFiles();
  con.beep();
  con.waitForEnter("ALL AVAILABLE FILE NAMES USED-PRESS ENTER", true);
}

// A name of the wrong form is ignored without an error, and freeing a free number just blanks its
// slot again, so an erase can be repeated.
void releaseFileNumber(IoContext& io, std::string_view headerName) {
  auto name = checkInvestmentFileName(headerName.substr(0, 3));
  const auto type = name ? typeOfFileName(*name) : std::nullopt;
  if (!type) return;
  // The digits after the letter are the slot: "S12" is record 12 of SNM.
  const double number = parseNumber(std::string_view(*name).substr(1));
  RecordFile registry(io.files, io.dirs.current(), registryName(*type), registry_layout::kLength);
  // A number the registry never reached is free already; writing it would
  // leave a gap of zero bytes in front of it.
  if (number < 1 || number > registry.recordCount()) return;
  // Two spaces do not read as the slot's own number, which is how allocateFileNumber finds it
  // free. The record stays in place, so the later slots keep their numbers.
  registry.buffer().setField(registry_layout::number, "  ");
  registry.write(static_cast<long>(number));
}

}  // namespace kav
