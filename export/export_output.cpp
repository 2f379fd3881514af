// The temporary file lives in the target's directory, so that the final
// rename is atomic; it takes the target's permissions when the target
// exists.
#include "export/export_output.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "export/export_error.h"

namespace kav {

// Passes finished text on and puts it into its destination. flush hands the gathered text to the
// receiver, and OutputFile is used in the order construct, write, commit. For a new or regular
// target the bytes go into a temporary file that commit renames over it. A FIFO or character
// device is written directly, which an empty temporary_ marks. Without a commit the destructor
// removes the temporary, and a regular target keeps its old content.
void ExportOutput::flush() {
  if (buffer_.empty()) return;
  deliver_(buffer_);
  buffer_.clear();
}

namespace {

// Creates a file of a name no one else uses; its descriptor and name.
std::pair<int, fs::path> createTemporary(const fs::path& target) {
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        dir / ("." + target.filename().string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
    // O_EXCL refuses a name already taken, and the loop then tries the next number. Other errors
    // go back negated in place of the descriptor.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return {fd, candidate};
    if (errno != EEXIST) return {-errno, {}};
  }
  return {-EEXIST, {}};
}

}  // namespace

OutputFile::OutputFile(const fs::path& path) : path_(path) {
  if (path.filename().empty()) throw ExportError("the output file " + path.string() + " names no file");
  struct stat st{};
  const bool exists = ::lstat(path.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) fail(errno);
  if (exists && S_ISLNK(st.st_mode))
    throw ExportError("the output file " + path.string() +
                      " is a symbolic link, which is never followed; name the file it leads to");
  if (exists && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode))) {
    // O_NOFOLLOW: what was checked is what is opened.
    fd_ = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) fail(errno);
    return;
  }
  if (exists && S_ISDIR(st.st_mode)) fail(EISDIR);
  if (exists && !S_ISREG(st.st_mode))
    throw ExportError("cannot write " + path.string() + ": it is neither a regular file, a FIFO nor a character device");
  auto [fd, temporary] = createTemporary(path);
  if (fd < 0) fail(-fd);
  fd_ = fd;
  temporary_ = temporary;
  // The mode given to open is cut by the umask; fchmod is not.
  if (exists) ::fchmod(fd_, st.st_mode & 07777);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void OutputFile::fail(int error) {
  throw ExportError("cannot write " + path_.string() + ": " + std::strerror(error));
}

void OutputFile::write(std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t put = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    // A write that takes nothing counts as a full disk, or the loop would never end.
    if (put <= 0) fail(put < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(put);
  }
}

void OutputFile::commit() {
  const int fd = fd_;
  // Given up before closing, so that the destructor does not close it again if fail throws.
  fd_ = -1;
  if (temporary_.empty()) {
    if (::close(fd) != 0) fail(errno);
    return;
  }
  // Synced before the rename, so the final name does not come to stand for data not yet stored.
  // The first error is the one reported.
  int error = ::fsync(fd) != 0 ? errno : 0;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0) error = errno;
  if (error != 0) fail(error);
  // Nothing is left for the destructor to unlink.
  temporary_.clear();
}

void writeOutputFile(const fs::path& path, std::string_view text) {
  OutputFile file(path);
  file.write(text);
  file.commit();
}

}  // namespace kav
