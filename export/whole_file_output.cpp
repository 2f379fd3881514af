// A temporary file in the target's directory, so that the final rename is
// atomic; it takes the target's permissions when the target exists.
#include "export/whole_file_output.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "export/export_error.h"

namespace kav {

namespace {

[[noreturn]] void fail(const fs::path& path, int error) {
  throw ExportError("cannot write " + path.string() + ": " + std::strerror(error));
}

// Creates a file of a name no one else uses; its descriptor and name.
std::pair<int, fs::path> createTemporary(const fs::path& target) {
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        dir / ("." + target.filename().string() + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return {fd, candidate};
    if (errno != EEXIST) fail(target, errno);
  }
  fail(target, EEXIST);
}

}  // namespace

void writeWholeFile(const fs::path& path, std::string_view text) {
  if (path.filename().empty()) throw ExportError("the output file " + path.string() + " names no file");
  auto [fd, temporary] = createTemporary(path);
  int error = 0;
  struct stat existing{};
  if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
    ::fchmod(fd, existing.st_mode & 07777);
  for (std::size_t done = 0; done < text.size() && error == 0;) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) error = put < 0 ? errno : ENOSPC;
    else done += static_cast<std::size_t>(put);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    fail(path, error);
  }
}

}  // namespace kav
