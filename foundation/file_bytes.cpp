// Reading a file whole with read(2), so that a failure part way is told
// rather than taken for the end of the file.
#include "foundation/file_bytes.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kav {

std::string readFileBytes(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError(FileError::WholePath{}, "cannot read", path, errno);
  struct stat st{};
  int error = ::fstat(fd, &st) != 0 ? errno : 0;
  // A directory opens for reading; only its reads would fail.
  if (error == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw FileError(FileError::WholePath{}, "cannot read", path, EISDIR, "it is a directory");
  }
  std::string bytes;
  if (error == 0 && S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
  std::array<char, 64 * 1024> block;
  while (error == 0) {
    const ssize_t got = ::read(fd, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    bytes.append(block.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (error != 0) throw FileError(FileError::WholePath{}, "cannot read", path, error);
  return bytes;
}

}  // namespace kav
