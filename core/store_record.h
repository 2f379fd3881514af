// The account registry "STORE" in the data root: one 32-byte record per
// account, record number = account number. A voided account keeps its
// record with "!" as the first character of its name.
#pragma once

#include <string>
#include <string_view>

#include "records/typed_record_file.h"

namespace kav {

namespace store {
inline constexpr std::string_view kFileName = "STORE";
inline constexpr int kRecordLength = 32;
inline constexpr Field accountName{0, 29, FieldEncoding::Text};
inline constexpr Field accountNumberField{29, 3, FieldEncoding::Int16};
static_assert(fieldsFit(kRecordLength, {accountName, accountNumberField}));

inline constexpr int kNameLength = 29;
// Only three digits take part in the directory name "ACNT" + digits, so a
// higher number would share a directory with a lower one.
inline constexpr int kMaxAccounts = 999;
inline constexpr char kVoidMark = '!';
}  // namespace store

struct StoreRecord {
  static constexpr int kLength = store::kRecordLength;
  std::string accountName;  // exactly 29 bytes as stored
  int accountNumber = 0;    // the 16-bit field

  static StoreRecord fromBuffer(const RecordBuffer& buffer);
  // The name blank-padded or cut to 29.
  void toBuffer(RecordBuffer& buffer) const;
  bool voided() const { return !accountName.empty() && accountName.front() == store::kVoidMark; }
};

// Opens "STORE" in the data root (created empty when missing).
class StoreFile {
 public:
  StoreFile(OpenFiles& files, const fs::path& dataRoot)
      : file_(files, dataRoot, store::kFileName) {}

  // Records as a real number: a partial trailing record does not count.
  double recordCount() const { return file_.recordCount(); }
  // Record n (n >= 1); beyond the end it reads as zero bytes.
  StoreRecord read(long n);
  // Writes the name (blank-padded, cut to 29) and the number as record n.
  void write(long n, std::string_view name, int number);
  // Rewrites only the name of record n, keeping the rest of its bytes.
  void writeName(long n, std::string_view name);
  // The lowest voided record within the account numbers, or the next new
  // number; 0 when the registry is full.
  int nextFreeNumber();
  // The record number n names when it is a whole number from 1 to
  // recordCount and no higher than the last account number; 0 otherwise.
  // A record beyond 999 has no directory of its own (its name would be a
  // lower account's), so it is never opened, renamed or voided.
  long accountRecord(double n);
  // True when n names an account record that is not voided.
  bool isLiveAccount(double n);

 private:
  TypedRecordFile<StoreRecord> file_;
};

// The name a voided record carries: "!" and 28 blanks.
std::string voidedName();

}  // namespace kav
