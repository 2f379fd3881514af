// A record file read and written as one record type: the type names its
// record length and moves itself to and from a buffer through its layout,
// so every format's file is this one wrapper.
#pragma once

#include <concepts>
#include <string_view>

#include "records/record_file.h"

namespace kav {

template <class T>
concept RecordLayout = requires(const RecordBuffer& in, RecordBuffer& out, const T& record) {
  { T::kLength } -> std::convertible_to<int>;
  { T::fromBuffer(in) } -> std::same_as<T>;
  record.toBuffer(out);
};

template <RecordLayout Record>
class TypedRecordFile {
 public:
  // Opens (creating an empty file when missing) `name` in `dir`.
  TypedRecordFile(OpenFiles& files, const fs::path& dir, std::string_view name)
      : file_(files, dir, name, Record::kLength) {}

  // Length / record length as a real number.
  double recordCount() const { return file_.recordCount(); }
  // Record n (n >= 1); beyond the end it reads as zero bytes.
  Record read(long n) {
    file_.read(n);
    return Record::fromBuffer(file_.buffer());
  }
  // n <= recordCount + 1. A fresh buffer: no bytes of an earlier read leak
  // into the record written.
  void write(long n, const Record& record) {
    file_.buffer().zero();
    record.toBuffer(file_.buffer());
    file_.write(n);
  }
  void close() { file_.close(); }
  // The bytes themselves, for writes that keep part of a stored record.
  RecordFile& raw() { return file_; }

 private:
  RecordFile file_;
};

}  // namespace kav
