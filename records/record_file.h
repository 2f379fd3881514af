// Fixed-length random-access record files: records numbered from 1, one
// buffer per open file, fields declared once per format as data. A read past
// the end yields zero bytes; the record count is the file length divided by
// the record length as a real number, so a trailing partial record never
// counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/file_system.h"
#include "records/number_text.h"

namespace kav {

enum class FieldEncoding { Text, MbfSingle, Int16, DecimalText };

// One slice of a record: the declaration every reader and writer shares.
struct Field {
  int offset;
  int width;
  FieldEncoding encoding;
};

// True when the fields follow each other from byte 0 without gaps or
// overlap and end within the record; for static_assert in each format.
constexpr bool fieldsFit(int recordLength, std::initializer_list<Field> fields) {
  int next = 0;
  for (const Field& f : fields) {
    if (f.offset != next || f.width < 0) return false;
    if (f.encoding == FieldEncoding::MbfSingle && f.width < 4) return false;
    if (f.encoding == FieldEncoding::Int16 && f.width < 2) return false;
    next += f.width;
  }
  return next <= recordLength;
}

class RecordBuffer {
 public:
  explicit RecordBuffer(int length) : bytes_(static_cast<std::size_t>(length), 0) {}

  int length() const { return static_cast<int>(bytes_.size()); }
  std::vector<std::uint8_t>& bytes() { return bytes_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  void zero();

  // Left-justified, blank-padded, cut to the field width.
  void setField(const Field& field, std::string_view bytes);
  void setText(const Field& field, std::string_view text) { setField(field, text); }
  void setMbf(const Field& field, double value);
  void setInt16(const Field& field, long value);
  void setNumberText(const Field& field, double value, Precision precision = Precision::Double);

  // The field's bytes, exactly its width.
  std::span<const std::uint8_t> span(const Field& field) const;
  // Inline: a record's texts are read for every record listed, and a field
  // of a known width within the record is then one fixed-size copy.
  std::string text(const Field& field) const {
    if (field.offset + field.width <= length())
      return std::string(reinterpret_cast<const char*>(bytes_.data()) + field.offset,
                         static_cast<std::size_t>(field.width));
    return cutText(field);
  }
  double mbf(const Field& field) const;
  int int16(const Field& field) const;
  double decimal(const Field& field) const;  // parseNumber of the text
  std::uint8_t firstByte(const Field& field) const;

 private:
  // A field that runs past the end of the record: what of it there is.
  std::string cutText(const Field& field) const;
  std::vector<std::uint8_t> bytes_;
};

class RecordFile;

// The files open at a time, so that every return to a menu can close all of
// them. Owned by the program's context; files register themselves.
class OpenFiles {
 public:
  OpenFiles() = default;
  OpenFiles(const OpenFiles&) = delete;
  OpenFiles& operator=(const OpenFiles&) = delete;
  ~OpenFiles();

  void closeAll();
  std::size_t count() const { return files_.size(); }

 private:
  friend class RecordFile;
  void add(RecordFile* file) { files_.push_back(file); }
  void remove(RecordFile* file);
  // Every open file on the writer's path takes the bytes into its block.
  void wrote(const RecordFile& writer, off_t offset, std::span<const std::uint8_t> bytes);
  std::vector<RecordFile*> files_;
};

// How a record file is opened: `openRecordFile` tries the stored
// upper-case name in one call, with no link anywhere in the path, and
// otherwise takes `openRecordFileCarefully`, the reference: the name found
// whatever its case, a link in the place of the file or of `dir` refused
// (ELOOP), a missing file created private, a read-only one opened for
// reading. Both throw FileError when the file cannot be opened.
struct RecordFileOpening {
  int fd = -1;
  fs::path path;
  bool writable = true;
  bool created = false;
};
RecordFileOpening openRecordFile(const fs::path& dir, std::string_view name);
RecordFileOpening openRecordFileCarefully(const fs::path& dir, std::string_view name);

class RecordFile {
 public:
  static constexpr int kDefaultLength = 128;

  // Opens (creating an empty, private file when missing) `name` in `dir`,
  // found whatever its case. A file created here that is still empty when
  // closed after a failed write is removed again. A read-only file opens
  // for reading; writing then fails with FileError. A link in the place of
  // the file or of `dir` is refused with FileError (ELOOP). The buffer
  // starts as zero bytes.
  RecordFile(OpenFiles& registry, const fs::path& dir, std::string_view name,
             int recordLength = kDefaultLength);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  int recordLength() const { return buffer_.length(); }
  const fs::path& path() const { return path_; }
  RecordBuffer& buffer() { return buffer_; }
  const RecordBuffer& buffer() const { return buffer_; }

  // n >= 1. Bytes beyond the end of the file read as zero.
  void read(long n);
  // Record n's bytes for a reader that only looks: where they lie in the
  // read-ahead block, or else read into the buffer. Valid until the file
  // reads, writes or closes again; the buffer may not hold them.
  std::span<const std::uint8_t> look(long n);
  // Writes the whole buffer as record n (n <= recordCount + 1). A failed
  // write throws FileError and leaves no partial record behind.
  void write(long n);
  void readNext() { read(position_ + 1); }
  void writeNext() { write(position_ + 1); }
  // The last record read or written (0 right after opening).
  long position() const { return position_; }

  // The length of a file the first block holds whole (nearly every file)
  // comes from that block, which the records after the count are read
  // from; a longer file is asked for its length.
  double recordCount() const;
  bool isOpen() const { return fd_ >= 0; }
  void close();

 private:
  friend class OpenFiles;
  // Checked on every read: the test inline, the throw out of line.
  void requireOpen() const {
    if (fd_ < 0) usedAfterClose();
  }
  [[noreturn]] void usedAfterClose() const;
  // One read fetches this many bytes from the record asked for on.
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  void fillBlock(off_t offset) const;
  // Where record n starts in the block, which is filled from it unless it
  // holds the whole record's place.
  off_t placeInBlock(long n);
  void updateBlock(off_t offset, std::span<const std::uint8_t> bytes);
  void forgetBlock();
  // The file's length as the held block shows it: where the block reads
  // short, the file ends there. -1 when the block does not show the end.
  off_t lengthFromBlock() const;
  // The length now: from the block, or else from the file itself.
  off_t length(const char* failure) const;

  OpenFiles* registry_;
  fs::path path_;
  int fd_ = -1;
  bool writable_ = true;
  bool created_ = false;
  bool writeFailed_ = false;
  long position_ = 0;
  RecordBuffer buffer_;
  // Read-ahead of kBlockBytes, allocated on the first read and left
  // uninitialised: only its first blockLength_ bytes are ever read. A
  // cache of the file's bytes, which counting fills too.
  mutable std::unique_ptr<std::uint8_t[]> block_;
  mutable bool blockHeld_ = false;
  mutable off_t blockStart_ = 0;
  mutable std::size_t blockLength_ = 0;  // bytes of the block the file held
};

// The existence test: opens the file and reads record 1. When its first byte
// is zero the file counts as missing: it is closed, deleted if opening left
// it empty, and null is returned. Otherwise the open file comes back with
// record 1 in its buffer.
std::unique_ptr<RecordFile> openIfExists(OpenFiles& registry, const fs::path& dir,
                                         std::string_view name, int recordLength);
bool fileExists(OpenFiles& registry, const fs::path& dir, std::string_view name,
                int recordLength);

// True when a typed number names a record of a file of `count` records: a
// whole number from 1 to `count` (a real number, so a trailing partial
// record is never named).
bool isRecordNumber(double typed, double count);

// "ACNT" and the account number's digits, at most three of them.
std::string accountDirectoryName(double accountNumber);
// The number an account directory's name carries in its characters 5 to 7;
// 0 when it carries none.
double accountNumberOfDirectory(std::string_view directoryName);

}  // namespace kav
