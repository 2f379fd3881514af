// Reading and writing registry records through the one field declaration.
#include "core/store_record.h"

#include <cmath>

namespace kav {

// Converts registry records to and from their bytes and works out which account numbers are free,
// valid or live. Those answers rest on the record count and the void mark in the name, so a voided
// number is handed out again before the registry grows.
StoreRecord StoreRecord::fromBuffer(const RecordBuffer& buffer) {
  return {buffer.text(store::accountName), buffer.int16(store::accountNumberField)};
}

void StoreRecord::toBuffer(RecordBuffer& buffer) const {
  buffer.setText(store::accountName, accountName);
  buffer.setInt16(store::accountNumberField, accountNumber);
}

StoreRecord StoreFile::read(long n) { return file_.read(n); }

void StoreFile::write(long n, std::string_view name, int number) {
  file_.write(n, {std::string(name), number});
}

void StoreFile::writeName(long n, std::string_view name) {
  RecordFile& raw = file_.raw();
  // Read first, so that the buffer holds the record's number field when the name alone is replaced
  // and the whole record written back.
  raw.read(n);
  raw.buffer().setText(store::accountName, name);
  raw.write(n);
}

int StoreFile::nextFreeNumber() {
  const double count = recordCount();
  for (long n = 1; n <= count && n <= store::kMaxAccounts; ++n)
    if (read(n).voided()) return static_cast<int>(n);
  // A count of 3.5 gives 4, the place where the partial record stands.
  const double next = std::floor(count) + 1;
  return next <= store::kMaxAccounts ? static_cast<int>(next) : 0;
}

long StoreFile::accountRecord(double n) {
  // Typed numbers are single precision, as the registry's numbers were;
  // the range is checked first so the narrowing cannot overflow.
  if (!(n > 0) || n > 1e9) return 0;
  const float single = static_cast<float>(n);
  // The narrowed value is the one tested: 2.00000001 becomes 2 and passes, 2.5 is refused.
  if (!(single >= 1) || single != std::floor(single) || single > recordCount() || single > store::kMaxAccounts)
    return 0;
  return static_cast<long>(single);
}

bool StoreFile::isLiveAccount(double n) {
  const long record = accountRecord(n);
  return record != 0 && !read(record).voided();
}

std::string voidedName() {
  std::string name(store::kNameLength, ' ');
  name.front() = store::kVoidMark;
  return name;
}

}  // namespace kav
