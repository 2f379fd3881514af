// Record files over POSIX descriptors. Reads go through a read-ahead block
// per open file; writes go straight to the file (every write reaches it
// before the program goes on) and update the block of every open file on
// the same path, so no read sees stale bytes.
#include "records/record_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "records/mbf.h"

namespace kav {

void RecordBuffer::zero() { std::fill(bytes_.begin(), bytes_.end(), 0); }

void RecordBuffer::setField(const Field& field, std::string_view bytes) {
  const int end = std::min(field.offset + field.width, length());
  for (int i = field.offset, k = 0; i < end; ++i, ++k) {
    bytes_[i] = k < static_cast<int>(bytes.size()) ? static_cast<std::uint8_t>(bytes[k]) : ' ';
  }
}

void RecordBuffer::setMbf(const Field& field, double value) {
  const MbfBytes b = encodeMbfSingle(value);
  setField(field, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

void RecordBuffer::setInt16(const Field& field, long value) {
  const auto b = encodeInt16(value);
  setField(field, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

void RecordBuffer::setNumberText(const Field& field, double value, Precision precision) {
  setField(field, numberText(value, precision));
}

std::span<const std::uint8_t> RecordBuffer::span(const Field& field) const {
  const auto begin = static_cast<std::size_t>(std::min(field.offset, length()));
  const auto end = static_cast<std::size_t>(std::min(field.offset + field.width, length()));
  return std::span(bytes_).subspan(begin, end - begin);
}

std::string RecordBuffer::cutText(const Field& field) const {
  const std::span<const std::uint8_t> bytes = span(field);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

double RecordBuffer::mbf(const Field& field) const { return decodeMbfSingle(span(field)); }

int RecordBuffer::int16(const Field& field) const { return decodeInt16(span(field)); }

double RecordBuffer::decimal(const Field& field) const {
  const std::span<const std::uint8_t> bytes = span(field);
  return parseNumber(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::uint8_t RecordBuffer::firstByte(const Field& field) const {
  return field.width > 0 && field.offset < length() ? bytes_[field.offset] : 0;
}

OpenFiles::~OpenFiles() {
  for (RecordFile* f : files_) f->registry_ = nullptr;
}

void OpenFiles::closeAll() {
  auto files = files_;
  for (RecordFile* f : files) f->close();
  files_.clear();
}

void OpenFiles::remove(RecordFile* file) { std::erase(files_, file); }

void OpenFiles::wrote(const RecordFile& writer, off_t offset, std::span<const std::uint8_t> bytes) {
  for (RecordFile* f : files_)
    if (f == &writer || f->path_ == writer.path_) f->updateBlock(offset, bytes);
}

namespace {

constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The whole path opened in one call, refused (-1) when any part of it is a
// link: with the stored upper-case name that is the usual case, and where
// it fails the careful open decides.
int openWithoutLinks(const fs::path& path, int flags) {
#ifdef SYS_openat2
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags);
  how.resolve = RESOLVE_NO_SYMLINKS;
  return static_cast<int>(::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how));
#else
  (void)path;
  (void)flags;
  return -1;
#endif
}

}  // namespace

RecordFileOpening openRecordFileCarefully(const fs::path& dir, std::string_view name) {
  RecordFileOpening opening;
  opening.path = resolveFileName(dir, name);
  // Neither the directory nor the file may be a link: a link would take the
  // writes outside the data root. Non-blocking, so that a FIFO found in
  // the file's place cannot hold the program at the open.
  const DirectoryDescriptor parent(opening.path.parent_path());
  const std::string leafName = opening.path.filename().string();
  const char* leaf = leafName.c_str();
  opening.fd = openCreatingPrivate(parent.fd(), leaf, O_RDWR | kOpenFlags, opening.created);
  if (opening.fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    opening.fd = ::openat(parent.fd(), leaf, O_RDONLY | kOpenFlags);
    opening.writable = false;
  }
  if (opening.fd < 0) throw FileError("CANNOT OPEN", opening.path, errno);
  return opening;
}

RecordFileOpening openRecordFile(const fs::path& dir, std::string_view name) {
  RecordFileOpening opening;
  opening.path = dir / upperCase(name);
  opening.fd = openWithoutLinks(opening.path, O_RDWR | kOpenFlags);
  if (opening.fd >= 0) return opening;
  return openRecordFileCarefully(dir, name);
}

RecordFile::RecordFile(OpenFiles& registry, const fs::path& dir, std::string_view name,
                       int recordLength)
    : registry_(&registry), buffer_(recordLength) {
  if (recordLength < 1) throw std::invalid_argument("record length must be positive");
  RecordFileOpening opening = openRecordFile(dir, name);
  path_ = std::move(opening.path);
  fd_ = opening.fd;
  writable_ = opening.writable;
  created_ = opening.created;
  registry_->add(this);
}

RecordFile::~RecordFile() { close(); }

void RecordFile::close() {
  forgetBlock();
  if (fd_ >= 0) {
    // A file this open made for a write that failed (a full disk) is not
    // left behind empty.
    struct stat st{};
    if (created_ && writeFailed_ && ::fstat(fd_, &st) == 0 && st.st_size == 0) ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
  }
  if (registry_) {
    registry_->remove(this);
    registry_ = nullptr;
  }
}

void RecordFile::usedAfterClose() const {
  throw std::logic_error("record file used after it was closed: " + path_.string());
}

double RecordFile::recordCount() const {
  requireOpen();
  if (!blockHeld_) fillBlock(0);
  return static_cast<double>(length("CANNOT READ")) / recordLength();
}

off_t RecordFile::lengthFromBlock() const {
  // A block read past the end (none of it held) says only that the file
  // ends before it, unless it starts at 0.
  if (!blockHeld_ || blockLength_ == kBlockBytes || (blockLength_ == 0 && blockStart_ != 0)) return -1;
  return blockStart_ + static_cast<off_t>(blockLength_);
}

off_t RecordFile::length(const char* failure) const {
  if (const off_t fromBlock = lengthFromBlock(); fromBlock >= 0) return fromBlock;
  struct stat st{};
  if (::fstat(fd_, &st) != 0) throw FileError(failure, path_, errno);
  return st.st_size;
}

off_t RecordFile::placeInBlock(long n) {
  requireOpen();
  if (n < 1) throw std::logic_error("record numbers start at 1");
  const off_t offset = static_cast<off_t>(n - 1) * recordLength();
  if (offset < blockStart_ || offset + recordLength() > blockStart_ + static_cast<off_t>(kBlockBytes) || !blockHeld_)
    fillBlock(offset);
  return offset - blockStart_;
}

std::span<const std::uint8_t> RecordFile::look(long n) {
  const off_t from = placeInBlock(n);
  if (from + recordLength() > static_cast<off_t>(blockLength_)) {
    read(n);  // past the end: the buffer's zero bytes
    return buffer_.bytes();
  }
  position_ = n;
  return {block_.get() + from, static_cast<std::size_t>(recordLength())};
}

void RecordFile::read(long n) {
  const off_t from = placeInBlock(n);
  auto& bytes = buffer_.bytes();
  // Bytes past the end of the file read as zero.
  const off_t have = std::clamp<off_t>(static_cast<off_t>(blockLength_) - from, 0, static_cast<off_t>(bytes.size()));
  std::copy_n(block_.get() + from, have, bytes.begin());
  std::fill(bytes.begin() + have, bytes.end(), 0);
  position_ = n;
}

void RecordFile::fillBlock(off_t offset) const {
  if (!block_) block_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBlockBytes);
  blockHeld_ = true;
  blockStart_ = offset;
  blockLength_ = 0;
  // One call: a regular file reads short only at its end.
  for (;;) {
    const ssize_t got = ::pread(fd_, block_.get(), kBlockBytes, offset);
    if (got >= 0) {
      blockLength_ = static_cast<std::size_t>(got);
      return;
    }
    if (errno == EINTR) continue;
    blockHeld_ = false;
    throw FileError("CANNOT READ", path_, errno);
  }
}

void RecordFile::updateBlock(off_t offset, std::span<const std::uint8_t> bytes) {
  if (!blockHeld_) return;
  const off_t end = offset + static_cast<off_t>(bytes.size());
  const off_t blockEnd = blockStart_ + static_cast<off_t>(kBlockBytes);
  if (end <= blockStart_) return;
  // A write may grow the file into the block or past it: the block then
  // holds what was written, and a gap before it reads as zero, as the
  // file does; so the block still tells where the file ends.
  const auto validEnd = static_cast<std::size_t>(std::min(end, blockEnd) - blockStart_);
  if (validEnd > blockLength_) {
    std::fill(block_.get() + blockLength_, block_.get() + validEnd, 0);
    blockLength_ = validEnd;
  }
  if (offset >= blockEnd) return;
  const off_t from = std::max(offset, blockStart_);
  const off_t to = std::min(end, blockEnd);
  std::copy(bytes.begin() + (from - offset), bytes.begin() + (to - offset), block_.get() + (from - blockStart_));
}

void RecordFile::forgetBlock() {
  blockHeld_ = false;
  blockLength_ = 0;
}

void RecordFile::write(long n) {
  requireOpen();
  if (n < 1) throw std::logic_error("record numbers start at 1");
  if (!writable_) throw FileError("CANNOT WRITE", path_, EACCES);
  const off_t oldSize = length("CANNOT WRITE");
  const off_t offset = static_cast<off_t>(n - 1) * recordLength();
  const auto& bytes = buffer_.bytes();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, offset + done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      const int err = put < 0 ? errno : ENOSPC;
      writeFailed_ = true;
      // What the file holds now is not known for sure: read it again.
      forgetBlock();
      // An extension that failed half way is taken back, so the file never
      // ends in a partial record it did not have before.
      if (offset + static_cast<off_t>(bytes.size()) > oldSize) {
        if (::ftruncate(fd_, oldSize) != 0) {
          // Nothing more can be done; the error below is reported either way.
        }
      }
      throw FileError("CANNOT WRITE", path_, err);
    }
    done += static_cast<std::size_t>(put);
  }
  if (registry_)
    registry_->wrote(*this, offset, bytes);
  else
    updateBlock(offset, bytes);
  position_ = n;
}

std::unique_ptr<RecordFile> openIfExists(OpenFiles& registry, const fs::path& dir,
                                         std::string_view name, int recordLength) {
  auto file = std::make_unique<RecordFile>(registry, dir, name, recordLength);
  file->read(1);
  if (file->buffer().bytes()[0] != 0) return file;
  const bool empty = file->recordCount() == 0;
  const fs::path path = file->path();
  file->close();
  // Only the empty file that opening created is removed; a file that holds
  // data behind a zero first byte is kept.
  if (empty) ::unlink(path.c_str());
  return nullptr;
}

bool fileExists(OpenFiles& registry, const fs::path& dir, std::string_view name, int recordLength) {
  return openIfExists(registry, dir, name, recordLength) != nullptr;
}

bool isRecordNumber(double typed, double count) {
  return typed >= 1 && typed <= count && typed == std::floor(typed);
}

std::string accountDirectoryName(double accountNumber) {
  std::string digits = numberText(accountNumber, Precision::Double);
  if (!digits.empty() && digits.front() == ' ') digits.erase(0, 1);
  return "ACNT" + digits.substr(0, 3);
}

double accountNumberOfDirectory(std::string_view directoryName) {
  return directoryName.size() > 4 ? parseNumber(directoryName.substr(4, 3)) : 0;
}

}  // namespace kav
