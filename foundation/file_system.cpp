// Case-insensitive name resolution and the few directory operations the
// programs need, with failures turned into FileError for the user.
#include "foundation/file_system.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kav {

namespace {

// Links are refused with ELOOP, whose system text speaks of loops.
std::string reason(int errorNumber) {
  // Zero means there is no system reason to give, and the message ends after the name.
  if (errorNumber == 0) return {};
  if (errorNumber == ELOOP) return ": it is a link, which is never followed";
  return std::string(": ") + std::strerror(errorNumber);
}

bool isLink(const fs::path& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// mkdir, then the mode set again, which the umask may have narrowed.
int makePrivateDirectory(const fs::path& path) {
  if (::mkdir(path.c_str(), kPrivateDirectoryMode) != 0) return -1;
  // The mode is set through a descriptor opened without following links, so it lands on a
  // directory and not on a link's target. If this open fails the directory still stands, and the
  // call counts as a success.
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    ::fchmod(fd, kPrivateDirectoryMode);
    ::close(fd);
  }
  return 0;
}

}  // namespace

// O_EXCL makes the create fail on an existing name, so a success there proves that this call made
// the file; `created` turns true only then. Between rounds the file may come or go, which is why
// create and plain open alternate.
int openCreatingPrivate(int dirFd, const char* name, int flags, bool& created) {
  created = false;
  // Nearly every open finds its file: one call then, not a refused create
  // first.
  if (const int fd = ::openat(dirFd, name, flags & ~O_CREAT); fd >= 0 || errno != ENOENT) return fd;
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = ::openat(dirFd, name, flags | O_CREAT | O_EXCL, kPrivateFileMode);
    if (fd >= 0) {
      created = true;
      ::fchmod(fd, kPrivateFileMode);
      return fd;
    }
    // Only EEXIST leads on to the plain open; any other refusal is final, with errno left for the
    // caller.
    if (errno != EEXIST) return -1;
    fd = ::openat(dirFd, name, flags & ~O_CREAT);
    if (fd >= 0 || errno != ENOENT) return fd;
    // Removed between the two opens: create it after all.
  }
  // Still there for O_EXCL and missing without it: a link to nothing, where
  // the open is let follow the link (without O_NOFOLLOW) and create the
  // file it names, as an ordinary open does.
  return ::openat(dirFd, name, flags | O_CREAT, kPrivateFileMode);
}

FileError::FileError(const std::string& what, const fs::path& path, int errorNumber)
    : std::runtime_error(what + " " + path.filename().string() + reason(errorNumber)),
      path_(path),
      errno_(errorNumber) {}

FileError::FileError(WholePath, const std::string& what, const fs::path& path, int errorNumber)
    : std::runtime_error(what + " " + path.string() + reason(errorNumber)), path_(path), errno_(errorNumber) {}

FileError::FileError(WholePath, const std::string& what, const fs::path& path, int errorNumber,
                     const std::string& reason)
    : std::runtime_error(what + " " + path.string() + ": " + reason), path_(path), errno_(errorNumber) {}

DirectoryDescriptor::DirectoryDescriptor(const fs::path& dir)
    : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {
  if (fd_ < 0) {
    // O_DIRECTORY reports a link as "not a directory".
    const int err = isLink(dir) ? ELOOP : errno;
    throw FileError("CANNOT OPEN", dir, err);
  }
}

// A constructor that throws leaves no object to destroy, so fd_ is an open descriptor here.
DirectoryDescriptor::~DirectoryDescriptor() { ::close(fd_); }

bool holdsNothing(const fs::path& dir, std::string_view name) {
  struct stat st{};
  // lstat sees a link itself, so a link to an empty file counts as something. A failure other than
  // ENOENT answers false: a place that cannot be looked at is not taken for empty.
  if (::lstat(resolveFileName(dir, name).c_str(), &st) != 0) return errno == ENOENT;
  return S_ISREG(st.st_mode) && st.st_size == 0;
}

bool entryExists(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  return fs::exists(resolveFileName(dir, name), ec);
}

// Only the ASCII letters change, whatever the locale: 'a' is 97 and 97 - 32 is 'A'. Other bytes,
// as in UTF-8 names, stay as they are.
std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

fs::path resolveFileName(const fs::path& dir, std::string_view name) {
  const std::string wanted = upperCase(name);
  std::error_code ec;
  // The upper-case name is tried first, which saves the scan and settles which entry wins when
  // several differ only in case.
  if (fs::exists(dir / wanted, ec)) return dir / wanted;
  // The scan compares names alone, so it also finds a link to nothing, which exists() misses. A
  // directory that cannot be read ends the loop, and the caller gets the upper-case path.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (upperCase(it->path().filename().string()) == wanted) return it->path();
  }
  return dir / wanted;
}

bool deleteFile(const fs::path& dir, std::string_view name) {
  const fs::path path = resolveFileName(dir, name);
  std::error_code ec;
  // exists() follows links, so is_symlink is asked as well; otherwise a link to nothing could not
  // be deleted.
  if (!fs::is_symlink(path, ec) && !fs::exists(path, ec)) return false;
  if (::unlink(path.c_str()) != 0) {
    // Gone between the look and the unlink: the same answer as never there.
    if (errno == ENOENT) return false;
    throw FileError("CANNOT DELETE", path, errno);
  }
  return true;
}

void deleteAllFiles(const fs::path& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) throw FileError("CANNOT READ DIRECTORY", dir, ec.value());
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) throw FileError("CANNOT READ DIRECTORY", dir, ec.value());
    // The status of the entry itself, so a link to a directory is unlinked below rather than
    // skipped as a directory.
    const fs::file_status st = it->symlink_status(ec);
    if (ec) throw FileError("CANNOT READ", it->path(), ec.value());
    if (fs::is_directory(st)) continue;
    if (::unlink(it->path().c_str()) != 0 && errno != ENOENT)
      throw FileError("CANNOT DELETE", it->path(), errno);
  }
}

bool createDirectory(const fs::path& dir, std::string_view name) {
  const fs::path path = dir / upperCase(name);
  if (makePrivateDirectory(path) == 0) return true;
  // Saved at once, since the lstat below may overwrite errno.
  int err = errno;
  if (err == EEXIST) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    // st starts zeroed, so after a failed lstat this test is false and EEXIST stands.
    if (S_ISLNK(st.st_mode)) err = ELOOP;
  }
  throw FileError("CANNOT CREATE DIRECTORY", path, err);
}

void removeDirectory(const fs::path& dir, std::string_view name) {
  const fs::path path = resolveFileName(dir, name);
  // rmdir refuses a directory that still has entries, so its files must be deleted first. One
  // already missing counts as removed.
  if (::rmdir(path.c_str()) != 0 && errno != ENOENT)
    throw FileError("CANNOT REMOVE DIRECTORY", path, errno);
}

bool directoryExists(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  return fs::is_directory(resolveFileName(dir, name), ec);
}

bool directoryHasEntries(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  const fs::path path = resolveFileName(dir, name);
  // symlink_status does not follow the last component, so a link to a full directory answers
  // false.
  if (!fs::is_directory(fs::symlink_status(path, ec))) return false;
  return fs::directory_iterator(path, ec) != fs::directory_iterator();
}

// current_ copies root_, not dataRoot, which has been moved from by then. This relies on root_
// being declared before current_.
WorkingDirectory::WorkingDirectory(fs::path dataRoot) : root_(std::move(dataRoot)), current_(root_) {}

void WorkingDirectory::changeInto(std::string_view name) {
  // The usual case in one call: a directory under the stored upper-case
  // name, no link.
  if (fs::path exact = root_ / upperCase(name); isRealDirectory(exact)) {
    current_ = std::move(exact);
    return;
  }
  // Looked up from root_, not current_, so one account can be entered straight from another.
  const fs::path path = resolveFileName(root_, name);
  if (isLink(path)) throw FileError("CANNOT OPEN", path, ELOOP);
  std::error_code ec;
  if (!fs::is_directory(path, ec)) throw FileError("DIRECTORY NOT FOUND", path, ENOENT);
  // Set only after the checks, so a change that throws leaves the current directory as it was.
  current_ = path;
}

fs::path defaultDataRoot() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as none.
  return fs::path(home && *home ? home : ".") / "VORUR";
}

fs::path prepareDataRoot(const fs::path& dataRoot) {
  std::error_code ec;
  fs::path at;
  // Creates the path level by level: "/srv/a/b" tries "/", "/srv", "/srv/a" and "/srv/a/b", and
  // those already there answer EEXIST.
  for (const fs::path& part : dataRoot) {
    at /= part;
    if (makePrivateDirectory(at) != 0 && errno != EEXIST)
      throw FileError(FileError::WholePath{}, "cannot create the data directory", dataRoot, errno);
  }
  // EEXIST above may have come from a plain file, so the result is checked to be a directory.
  if (!fs::is_directory(dataRoot, ec))
    throw FileError(FileError::WholePath{}, "cannot create the data directory", dataRoot, ec ? ec.value() : ENOTDIR);
  // Adding entries to a directory takes both write and search permission.
  if (::access(dataRoot.c_str(), W_OK | X_OK) != 0)
    throw FileError(FileError::WholePath{}, "cannot write the data directory", dataRoot, errno);
  // canonical() needs a path that exists, so it comes after the creation. With the links resolved,
  // opens that refuse a link accept the root.
  fs::path resolved = fs::canonical(dataRoot, ec);
  if (ec) throw FileError(FileError::WholePath{}, "cannot resolve the data directory", dataRoot, ec.value());
  return resolved;
}

bool isRealDirectory(const fs::path& path) {
  struct stat st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kav
