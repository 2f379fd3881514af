// Reading through directory descriptors opened with O_NOFOLLOW, so that a
// link in the place of a directory or a file is seen, not followed.
#include "export/read_only_records.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kav {

namespace {

// Lists a directory once through a descriptor it keeps, then opens the entries relative to that
// descriptor rather than by full path. The listing is a snapshot: kinds and file identities are
// taken then, and look-ups answer from it without going back to the disk. Contents are reached in
// two ways. A whole-file read runs to the end of the file as it now is, without comparing it with
// the listed identity, while OpenRecordFile holds its own descriptor and checks each read against
// the identity it was given. Failures surface as ExportError.
constexpr int kOpenFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr std::size_t kReadBlock = 64 * 1024;

EntryKind kindOf(mode_t mode) {
  if (S_ISREG(mode)) return EntryKind::File;
  if (S_ISDIR(mode)) return EntryKind::Directory;
  if (S_ISLNK(mode)) return EntryKind::Link;
  return EntryKind::Other;
}

FileIdentity identityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

[[noreturn]] void cannotRead(const std::string& what, int error) {
  throw ExportError("cannot read " + what + ": " + std::strerror(error));
}

}  // namespace

std::string linkRefused(const std::string& what) { return what + " is a symbolic link, which is never followed"; }

ReadOnlyDirectory::ReadOnlyDirectory(int fd, fs::path path) : fd_(fd), path_(std::move(path)) {}

// Once the delegated constructor has finished, the object counts as constructed, so a throw from
// the body or from list() still runs the destructor, which closes the descriptor.
ReadOnlyDirectory::ReadOnlyDirectory(const fs::path& path)
    : ReadOnlyDirectory(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), path) {
  if (fd_ < 0) {
    if (errno == ENOENT || errno == ENOTDIR) throw ExportError("the data root " + path.string() + " does not exist");
    cannotRead("the data root " + path.string(), errno);
  }
  list();
}

// Delegates with -1 so that the refusals thrown before openat leave the destructor nothing to
// close.
ReadOnlyDirectory::ReadOnlyDirectory(const ReadOnlyDirectory& parent, const DirectoryEntry& entry,
                                     const std::string& what)
    : ReadOnlyDirectory(-1, parent.path_ / entry.name) {
  if (entry.kind == EntryKind::Link) throw ExportError(linkRefused(what));
  if (entry.kind != EntryKind::Directory) throw ExportError(what + " is missing");
  fd_ = ::openat(parent.fd_, entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) {
    if (errno == ELOOP) throw ExportError(linkRefused(what));
    cannotRead(what, errno);
  }
  list();
}

ReadOnlyDirectory::~ReadOnlyDirectory() {
  if (fd_ >= 0) ::close(fd_);
}

void ReadOnlyDirectory::list() {
  // closedir also closes the descriptor that fdopendir took over, so the listing works on a
  // duplicate and fd_ stays open for later openat and fstatat calls.
  const int listing = ::dup(fd_);
  DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
  if (!dir) {
    const int error = errno;
    if (listing >= 0) ::close(listing);
    cannotRead("the directory " + path_.string(), error);
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st{};
    // AT_SYMLINK_NOFOLLOW describes a link itself, not its target. An entry whose status cannot be
    // had is still listed, as Other, so asking for it later reports a damaged file rather than a
    // missing one.
    const EntryKind kind =
        ::fstatat(fd_, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 ? kindOf(st.st_mode) : EntryKind::Other;
    // Of names that differ only in case the first found counts, as for the
    // program's own look-up.
    if (byUpperName_.emplace(upperCase(name), entries_.size()).second)
      entries_.push_back({name, kind, kind == EntryKind::File ? identityOf(st) : FileIdentity{}});
  }
  ::closedir(dir);
}

// A name not found comes back as a Missing entry under its upper-case form, so callers test the
// kind; nothing is thrown here.
DirectoryEntry ReadOnlyDirectory::find(std::string_view name) const {
  const auto found = byUpperName_.find(upperCase(name));
  if (found == byUpperName_.end()) return {upperCase(name), EntryKind::Missing, {}};
  return entries_[found->second];
}

namespace {

void requireFile(const DirectoryEntry& entry, const std::string& what) {
  switch (entry.kind) {
    case EntryKind::Missing: throw ExportError(what + " is missing");
    case EntryKind::Link: throw ExportError(linkRefused(what));
    case EntryKind::Directory: throw ExportError(what + " is damaged: it is a directory");
    case EntryKind::Other: throw ExportError(what + " is damaged: it is not a regular file");
    case EntryKind::File: break;
  }
}

}  // namespace

// The caller owns the returned descriptor and must close it. The kind checked first is the listed
// one, so what is opened may have changed since.
int ReadOnlyDirectory::openFile(const DirectoryEntry& entry, const std::string& what) const {
  requireFile(entry, what);
  // O_NONBLOCK matters if a FIFO has taken the file's place: a plain read-only open would wait for
  // a writer.
  const int fd = ::openat(fd_, entry.name.c_str(), kOpenFlags);
  if (fd < 0) {
    if (errno == ELOOP) throw ExportError(linkRefused(what));
    cannotRead(what, errno);
  }
  return fd;
}

FileIdentity ReadOnlyDirectory::identify(const DirectoryEntry& entry, const std::string& what) const {
  requireFile(entry, what);
  return entry.identity;
}

// fd_ is declared before what_, so openFile still sees the text of `what` before it is moved away.
OpenRecordFile::OpenRecordFile(const ReadOnlyDirectory& directory, const DirectoryEntry& entry,
                               const FileIdentity& identity, std::string what)
    : fd_(directory.openFile(entry, what)), identity_(identity), what_(std::move(what)) {}

OpenRecordFile::~OpenRecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

OpenRecordFile::OpenRecordFile(OpenRecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), identity_(other.identity_), what_(std::move(other.what_)) {}

OpenRecordFile& OpenRecordFile::operator=(OpenRecordFile&& other) noexcept {
  // Without this test, assigning an object to itself would close its descriptor and then keep the
  // closed number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    identity_ = other.identity_;
    what_ = std::move(other.what_);
  }
  return *this;
}

void OpenRecordFile::changed() const {
  throw ExportError(what_ + " changed while it was being exported; export again");
}

// pread may return less than asked, so the loop goes on from what it has: for 100 bytes of which
// 60 arrive, the next call asks for 40 at offset + 60. The bytes in `into` count only once this
// returns, as the identity is checked last.
void OpenRecordFile::readAt(off_t offset, char* into, std::size_t length) {
  for (std::size_t done = 0; done < length;) {
    const ssize_t got = ::pread(fd_, into + done, length - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Something else in the file's place (a directory) is a change, not
      // a failure to read.
      const int error = errno;
      // The read's error was saved first because the fstat in this check can overwrite errno.
      requireIdentified();
      cannotRead(what_, error);
    }
    // Zero bytes before `length` is reached means the file ends too early.
    if (got == 0) changed();
    done += static_cast<std::size_t>(got);
  }
  requireIdentified();
}

void OpenRecordFile::requireIdentified() const {
  // Looked at after each read, so that what was read came from the file
  // identified: that it was the file when it was opened is seen here too,
  // without a look of its own.
  struct stat st{};
  if (::fstat(fd_, &st) != 0) cannotRead(what_, errno);
  if (!(S_ISREG(st.st_mode) && identityOf(st) == identity_)) changed();
}

// Half the soft limit, but at least 16: a limit of 1024 gives 512, and a limit of 20 gives 16
// rather than 10. With no limit, or none that can be read, the answer is 1024.
std::size_t openFilesAllowed() {
  constexpr std::size_t kLeast = 16;
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 1024;
  return std::max<std::size_t>(kLeast, static_cast<std::size_t>(limit.rlim_cur) / 2);
}

std::string ReadOnlyDirectory::read(const DirectoryEntry& entry, const std::string& what) const {
  const int fd = openFile(entry, what);
  std::string bytes;
  struct stat st{};
  // A failed fstat leaves the size at zero and skips the loop, so the error is thrown below, after
  // the close.
  int error = ::fstat(fd, &st) != 0 ? errno : 0;
  // What was a file when the directory was listed may be something else now.
  if (error == 0 && !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw ExportError(what + " is damaged: it is not a regular file");
  }
  // The size it had is read first, straight into place, so that the bytes
  // take no more room than they need; what has grown since comes after.
  bytes.resize(static_cast<std::size_t>(st.st_size));
  // Counts the bytes read so far. For a file of 100000 bytes the reads in place ask for 65536 and
  // then 34464; after that `more` takes any growth, and each append keeps bytes.size() equal to
  // `have`, so reading stays in that mode until read returns 0.
  std::size_t have = 0;
  std::array<char, kReadBlock> more;
  while (error == 0) {
    const bool inPlace = have < bytes.size();
    char* into = inPlace ? bytes.data() + have : more.data();
    const std::size_t room = inPlace ? std::min(kReadBlock, bytes.size() - have) : more.size();
    const ssize_t got = ::read(fd, into, room);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    if (!inPlace) bytes.append(more.data(), static_cast<std::size_t>(got));
    have += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (error != 0) cannotRead(what, error);
  // Cuts off the unfilled tail when the file ended before the size fstat gave.
  bytes.resize(have);
  return bytes;
}

}  // namespace kav
