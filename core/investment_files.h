// The files of one investment: the header file (one descriptive record),
// its companion data file "X" + name (one record per transaction) and the
// per-type number registries that hand out the file numbers 1 to 99. The
// type of an investment is carried only by the first letter of its name.
// Formats and their readers and writers only: no dialogue.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "io/io_context.h"
#include "records/typed_record_file.h"

namespace kav {

// The one form of an investment's type inside the program. Files carry it
// as the first letter of the investment's file names (and the portfolio
// as that letter's character code); the conversions below and beside the
// portfolio layout are the only places that see those forms.
enum class InvestmentType { Stock, Bond, Fixed, Appreciable };

inline constexpr InvestmentType kInvestmentTypes[] = {InvestmentType::Stock, InvestmentType::Bond,
                                                      InvestmentType::Fixed, InvestmentType::Appreciable};

// Stocks and bonds are counted in units, fixed and appreciable investments
// in dollars.
constexpr bool isUnitType(InvestmentType type) {
  return type == InvestmentType::Stock || type == InvestmentType::Bond;
}
constexpr bool isDollarType(InvestmentType type) { return !isUnitType(type); }

// The letter the type's file names begin with: 'S', 'B', 'D', 'P'.
char fileLetter(InvestmentType type);
// The type a file letter names; nothing for any other character (lower
// case included), which a reader of stored names must handle.
std::optional<InvestmentType> typeFromFileLetter(char letter);
// typeFromFileLetter of the name's first letter; nothing for an empty name.
std::optional<InvestmentType> typeOfFileName(std::string_view headerName);
// The type of a name that passed checkInvestmentFileName or was allocated;
// any other name is the caller's fault (std::logic_error).
InvestmentType investmentTypeOf(std::string_view headerName);
// "SNM", "BNM", "DNM", "PNM".
std::string registryName(InvestmentType type);

// "X" followed by the header file name.
std::string dataFileName(std::string_view headerName);

namespace header_layout {
constexpr int kLength = 197;
constexpr Field issueName{0, 30, FieldEncoding::Text};
constexpr Field owner{30, 20, FieldEncoding::Text};
constexpr Field riskFactor{50, 9, FieldEncoding::Text};
constexpr Field comment1{59, 68, FieldEncoding::Text};
constexpr Field comment2{127, 68, FieldEncoding::Text};
constexpr Field reinvestFlag{195, 2, FieldEncoding::Text};
static_assert(fieldsFit(kLength, {issueName, owner, riskFactor, comment1, comment2, reinvestFlag}));
}  // namespace header_layout

namespace transaction_layout {
constexpr int kLength = 46;
constexpr Field date{0, 8, FieldEncoding::Text};
constexpr Field amount{8, 11, FieldEncoding::DecimalText};
constexpr Field unitPrice{19, 9, FieldEncoding::DecimalText};
constexpr Field commission{28, 9, FieldEncoding::DecimalText};
constexpr Field earnings{37, 9, FieldEncoding::DecimalText};
static_assert(fieldsFit(kLength, {date, amount, unitPrice, commission, earnings}));
}  // namespace transaction_layout

namespace registry_layout {
constexpr int kLength = 2;
constexpr Field number{0, 2, FieldEncoding::Text};
static_assert(fieldsFit(kLength, {number}));
constexpr int kHighestNumber = 99;
}  // namespace registry_layout

// One record of a number registry: the number's digits when it is in use,
// blanks when it was released.
struct RegistryRecord {
  static constexpr int kLength = registry_layout::kLength;
  std::string number;

  static RegistryRecord fromBuffer(const RecordBuffer& buffer);
  void toBuffer(RecordBuffer& buffer) const;
};

// Record 1 of a header file. Texts are kept as read (full field width) or
// as answered; writing pads and cuts them to the fields.
struct InvestmentHeader {
  static constexpr int kLength = header_layout::kLength;
  std::string issueName;
  std::string owner;
  std::string riskFactor;
  std::string comment1;
  std::string comment2;
  std::string reinvestFlag;  // "Y " or "N "

  static InvestmentHeader fromBuffer(const RecordBuffer& buffer);
  void toBuffer(RecordBuffer& buffer) const;
  bool reinvests() const { return !reinvestFlag.empty() && reinvestFlag[0] == 'Y'; }
};

// One transaction as its field texts; the numbers are read from the texts
// on demand with the reading rules of the format.
struct TransactionRecord {
  static constexpr int kLength = transaction_layout::kLength;
  std::string date;
  std::string amount;
  std::string unitPrice;
  std::string commission;
  std::string earnings;

  static TransactionRecord fromBuffer(const RecordBuffer& buffer);
  void toBuffer(RecordBuffer& buffer) const;
  // What a deleted transaction is overwritten with.
  static TransactionRecord deletionMark();

  double amountValue() const { return parseNumber(amount); }
  double unitPriceValue() const { return parseNumber(unitPrice); }
  // Single precision right after reading: the closing marker relies on it.
  double commissionValue() const;
  double earningsValue() const { return parseNumber(earnings); }
};

// One transaction's bytes where they lie, for a reader that only looks:
// its fields read by the same rules as TransactionRecord's, without
// copying them first. Valid as long as the bytes it was made from.
class TransactionView {
 public:
  // At least the record's length.
  explicit TransactionView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::string_view date() const { return field(transaction_layout::date); }
  double amountValue() const { return parseNumber(field(transaction_layout::amount)); }
  double unitPriceValue() const { return parseNumber(field(transaction_layout::unitPrice)); }
  double commissionValue() const;
  double earningsValue() const { return parseNumber(field(transaction_layout::earnings)); }

 private:
  std::string_view field(const Field& f) const {
    return {reinterpret_cast<const char*>(bytes_.data()) + f.offset, static_cast<std::size_t>(f.width)};
  }
  std::span<const std::uint8_t> bytes_;
};

// A record whose date begins with "9" counts as deleted for every reader.
bool isDeleted(std::string_view date);
inline bool isDeleted(const TransactionRecord& record) { return isDeleted(record.date); }
inline bool isDeleted(const TransactionView& record) { return isDeleted(record.date()); }
// A commission equal (in single precision) to 0.001 closes a dollar-type
// investment for valuation.
bool isClosingMarker(double commission);
inline bool isClosingMarker(const TransactionRecord& record) {
  return isClosingMarker(record.commissionValue());
}

// A data file opened for one operation (created empty when missing).
class TransactionFile {
 public:
  TransactionFile(IoContext& io, std::string_view headerName);

  // Length / 46 as a real number; typed record numbers compare with it.
  double recordCount() const { return file_.recordCount(); }
  // The count loops and new numbers use: rounded, a trailing part record
  // counting only when it is more than half a record.
  long roundedCount() const;
  long nextNumber() const { return roundedCount() + 1; }
  TransactionRecord read(long n);
  // Record n where it lies, until the next read, write or close.
  TransactionView look(long n) { return TransactionView(file_.raw().look(n)); }
  // n <= roundedCount() + 1; the next number appends.
  void write(long n, const TransactionRecord& record);
  void close() { file_.close(); }

 private:
  TypedRecordFile<TransactionRecord> file_;
};

// Rounds a record count: more than half a record counts as one.
long roundRecordCount(double count);

// The name check of the file-name question; the upper-cased name when the
// answer is proper.
std::optional<std::string> checkInvestmentFileName(std::string_view answer);

// Record 1 of the header file, or nothing when the file is missing or
// empty (the empty file that opening made is deleted again). No message.
std::optional<InvestmentHeader> readInvestmentHeader(IoContext& io, std::string_view headerName);

// Writes the header as record 1 of its file.
void writeInvestmentHeader(IoContext& io, std::string_view headerName, const InvestmentHeader& header);

// Claims the lowest free number of the type's registry and returns the new
// header file name; nothing when all of 1 to 99 are used.
std::optional<std::string> allocateFileNumber(IoContext& io, InvestmentType type);

// Blanks the registry record of the name's number, freeing it.
void releaseFileNumber(IoContext& io, std::string_view headerName);

}  // namespace kav
