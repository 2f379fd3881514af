// Record files read whole, for a reader that must leave the data root as it
// found it: a missing file is reported, never created, and nothing is
// opened for writing. Records come through each format's own layout.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "export/export_error.h"
#include "foundation/file_system.h"
#include "foundation/record_file.h"

namespace kav {

template <class Record>
concept ReadableRecord = requires(const RecordBuffer& in) {
  { Record::kLength } -> std::convertible_to<int>;
  { Record::fromBuffer(in) } -> std::same_as<Record>;
};

// The path of the existing regular file `name` in `dir`, found whatever
// its case; nothing when there is none.
std::optional<fs::path> existingFile(const fs::path& dir, std::string_view name);

// Every byte of the file; ExportError when it cannot be read.
std::string readFileBytes(const fs::path& path);

// Record n (from 1) of `bytes`, which must hold it whole.
template <ReadableRecord Record>
Record recordAt(std::string_view bytes, long n) {
  RecordBuffer buffer(Record::kLength);
  const auto from = bytes.begin() + (n - 1) * Record::kLength;
  std::copy(from, from + Record::kLength, buffer.bytes().begin());
  return Record::fromBuffer(buffer);
}

// Whole records only: `bytes` must be a whole number of them, or the file
// (named for the message as `what`) counts as damaged.
template <ReadableRecord Record>
std::vector<Record> wholeRecords(std::string_view bytes, const std::string& what) {
  if (bytes.size() % Record::kLength != 0)
    throw ExportError(what + " is damaged: its " + std::to_string(bytes.size()) +
                      " bytes are not a whole number of " + std::to_string(Record::kLength) + "-byte records");
  std::vector<Record> records;
  const long count = static_cast<long>(bytes.size() / Record::kLength);
  records.reserve(static_cast<std::size_t>(count));
  for (long n = 1; n <= count; ++n) records.push_back(recordAt<Record>(bytes, n));
  return records;
}

}  // namespace kav
