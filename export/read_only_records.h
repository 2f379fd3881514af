// Record files read whole, for a reader that must leave the data root as it
// found it: a missing file is reported, never created, nothing is opened
// for writing, and a link is never followed (the program refuses links in
// the data root, and so does every reader of it). Records come through
// each format's own layout.
#pragma once

#include <algorithm>
#include <sys/types.h>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "export/export_error.h"
#include "foundation/file_system.h"
#include "records/record_file.h"

namespace kav {

template <class Record>
concept ReadableRecord = requires(const RecordBuffer& in) {
  { Record::kLength } -> std::convertible_to<int>;
  { Record::fromBuffer(in) } -> std::same_as<Record>;
};

enum class EntryKind { Missing, File, Directory, Link, Other };

// What tells a file from its later self: where it is, its size and when it
// was last written.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long modifiedSeconds = 0, modifiedNanoseconds = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct DirectoryEntry {
  std::string name;  // as it stands in the directory
  EntryKind kind = EntryKind::Missing;
  FileIdentity identity;  // of a file, as it was listed
};

// A directory of the data root, opened once without following a link and
// listed once; its entries are found whatever the case of their names.
class ReadOnlyDirectory {
 public:
  // The data root itself (links in its path already resolved).
  explicit ReadOnlyDirectory(const fs::path& path);
  // The entry `entry` of `parent`, which must be a directory; `what` names
  // it in messages ("the directory ACNT1 of account 1").
  ReadOnlyDirectory(const ReadOnlyDirectory& parent, const DirectoryEntry& entry, const std::string& what);
  ~ReadOnlyDirectory();
  ReadOnlyDirectory(const ReadOnlyDirectory&) = delete;
  ReadOnlyDirectory& operator=(const ReadOnlyDirectory&) = delete;

  const fs::path& path() const { return path_; }
  // The entry whose name equals `name` without regard to case.
  DirectoryEntry find(std::string_view name) const;
  const std::vector<DirectoryEntry>& entries() const { return entries_; }
  // Every byte of the regular file `entry`; ExportError naming it as `what`
  // when it is missing, a link, a directory or cannot be read.
  std::string read(const DirectoryEntry& entry, const std::string& what) const;
  // The file as it was listed, to be read later in parts (see
  // OpenRecordFile, which finds out whether it can be); ExportError as for
  // read when it is no regular file.
  FileIdentity identify(const DirectoryEntry& entry, const std::string& what) const;

 private:
  friend class OpenRecordFile;
  ReadOnlyDirectory(int fd, fs::path path);
  // The regular file `entry` opened for reading; ExportError as for read.
  int openFile(const DirectoryEntry& entry, const std::string& what) const;
  void list();

  int fd_ = -1;
  fs::path path_;
  std::vector<DirectoryEntry> entries_;
  std::unordered_map<std::string, std::size_t> byUpperName_;
};

// A data file identified earlier, opened once for a pass that reads it in
// parts: every read finds it still the file identified, unchanged, without
// looking it up in its directory again.
class OpenRecordFile {
 public:
  // ExportError naming the file as `what` when it cannot be opened; the
  // first read finds out whether it is still the file identified.
  OpenRecordFile(const ReadOnlyDirectory& directory, const DirectoryEntry& entry, const FileIdentity& identity,
                 std::string what);
  ~OpenRecordFile();
  OpenRecordFile(OpenRecordFile&& other) noexcept;
  OpenRecordFile& operator=(OpenRecordFile&& other) noexcept;

  // `length` bytes from `offset`; ExportError when the file is shorter or
  // has changed.
  void readAt(off_t offset, char* into, std::size_t length);

 private:
  [[noreturn]] void changed() const;
  // ExportError unless the open file is still the one identified.
  void requireIdentified() const;

  int fd_ = -1;
  FileIdentity identity_;
  std::string what_;
};

// How many files a pass may keep open at once: half of what the process
// may open, so that the rest stays for its other files.
std::size_t openFilesAllowed();

// The sentence a link in the data root gets.
std::string linkRefused(const std::string& what);

// Record n (from 1) of `bytes`, which must hold it whole, through `buffer`.
template <ReadableRecord Record>
Record recordAt(std::string_view bytes, long n, RecordBuffer& buffer) {
  const auto from = bytes.begin() + (n - 1) * Record::kLength;
  std::copy(from, from + Record::kLength, buffer.bytes().begin());
  return Record::fromBuffer(buffer);
}

template <ReadableRecord Record>
Record recordAt(std::string_view bytes, long n) {
  RecordBuffer buffer(Record::kLength);
  return recordAt<Record>(bytes, n, buffer);
}

// `bytes` must be a whole number of records, or the file (named for the
// message as `what`) counts as damaged.
template <ReadableRecord Record>
void requireWholeRecords(std::size_t size, const std::string& what) {
  if (size % Record::kLength != 0)
    throw ExportError(what + " is damaged: its " + std::to_string(size) + " bytes are not a whole number of " +
                      std::to_string(Record::kLength) + "-byte records");
}

template <ReadableRecord Record>
void requireWholeRecords(std::string_view bytes, const std::string& what) {
  requireWholeRecords<Record>(bytes.size(), what);
}

template <ReadableRecord Record>
std::vector<Record> wholeRecords(std::string_view bytes, const std::string& what) {
  requireWholeRecords<Record>(bytes, what);
  std::vector<Record> records;
  const long count = static_cast<long>(bytes.size() / Record::kLength);
  records.reserve(static_cast<std::size_t>(count));
  RecordBuffer buffer(Record::kLength);
  for (long n = 1; n <= count; ++n) records.push_back(recordAt<Record>(bytes, n, buffer));
  return records;
}

}  // namespace kav
