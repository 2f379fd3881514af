// File-system operations on the data root and account directories. Names
// are compared without regard to case, so a data directory copied from a
// case-insensitive disk keeps working; new files get upper-case names.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kav {

namespace fs = std::filesystem;

// A failed file operation: the message is meant for the user.
class FileError : public std::runtime_error {
 public:
  FileError(const std::string& what, const fs::path& path, int errorNumber);
  // For standard error, which names the whole path rather than the file:
  // "what PATH: reason".
  struct WholePath {};
  FileError(WholePath, const std::string& what, const fs::path& path, int errorNumber);
  // The same with a reason of its own in place of the system's text.
  FileError(WholePath, const std::string& what, const fs::path& path, int errorNumber, const std::string& reason);
  const fs::path& path() const { return path_; }
  int errorNumber() const { return errno_; }

 private:
  fs::path path_;
  int errno_;
};

std::string upperCase(std::string_view text);

// A descriptor of the directory `dir` itself, for opening files in it with
// openat. The last component must not be a link: a link where a data
// directory should be throws FileError (ELOOP), as does a missing one.
class DirectoryDescriptor {
 public:
  explicit DirectoryDescriptor(const fs::path& dir);
  ~DirectoryDescriptor();
  DirectoryDescriptor(const DirectoryDescriptor&) = delete;
  DirectoryDescriptor& operator=(const DirectoryDescriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// True when nothing is at `name` in `dir`, or only an empty regular file:
// a place that holds no data. A link, a directory or any byte is something.
bool holdsNothing(const fs::path& dir, std::string_view name);

// The existing entry of `dir` whose name equals `name` without regard to
// case, or `dir` / upper-case name when there is none.
fs::path resolveFileName(const fs::path& dir, std::string_view name);
// Whether anything stands at `name` in `dir` (found whatever its case),
// for readers that must not create a file by opening it.
bool entryExists(const fs::path& dir, std::string_view name);
// Whether `path` is a directory itself, not a link to one; false on any error.
bool isRealDirectory(const fs::path& path);

// The data of a person's money is theirs alone: what the programs create
// is made readable by its owner only, whatever the umask. Existing files
// and directories keep their modes.
inline constexpr unsigned kPrivateFileMode = 0600;
inline constexpr unsigned kPrivateDirectoryMode = 0700;

// openat(dirFd, name, flags) that creates a missing file, private, and says
// whether it did. dirFd may be AT_FDCWD. -1 with errno on failure.
int openCreatingPrivate(int dirFd, const char* name, int flags, bool& created);

// Deletes the file if it exists; false when there was none.
bool deleteFile(const fs::path& dir, std::string_view name);
// Deletes the regular files of `dir` (links are removed, never followed;
// subdirectories are left). Throws FileError on the first failure.
void deleteAllFiles(const fs::path& dir);
// Creates the directory, private, or takes an existing one (false); a link
// or a file in its place throws FileError.
bool createDirectory(const fs::path& dir, std::string_view name);
void removeDirectory(const fs::path& dir, std::string_view name);
// A directory or a link to one (which WorkingDirectory refuses to enter).
bool directoryExists(const fs::path& dir, std::string_view name);
// True when the directory (not a link to one) holds any entry at all.
bool directoryHasEntries(const fs::path& dir, std::string_view name);

// The "current directory" of the programs as state: the data root or one
// account directory below it. Paths are built from it; the process itself
// never changes directory.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(fs::path dataRoot);

  const fs::path& dataRoot() const { return root_; }
  const fs::path& current() const { return current_; }
  void changeToRoot() { current_ = root_; }
  // Changes into an existing directory below the data root; throws
  // FileError when it is missing or a link.
  void changeInto(std::string_view name);

 private:
  fs::path root_;
  fs::path current_;
};

// Makes sure the data root exists and is writable, and returns it with
// every link in its path resolved: the user may point at the data through
// a link, which is followed this once, at start-up. Directories it creates
// are private. Throws FileError, naming the whole path ("cannot create the
// data directory DIR: reason").
fs::path prepareDataRoot(const fs::path& dataRoot);

// The data root when none is given: $HOME/VORUR, or ./VORUR without a HOME.
fs::path defaultDataRoot();

}  // namespace kav
