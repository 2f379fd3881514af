// The data root lock over flock(2): tied to the open directory, so it ends
// with the process however the process ends, and a program started by exec
// never inherits it.
#include "apps/data_root_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kav {

DataRootLock::DataRootLock(const std::filesystem::path& dataRoot) {
  const int fd = ::open(dataRoot.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    failure_ = "cannot open the data directory " + dataRoot.string() + ": " + std::strerror(errno);
    return;
  }
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    fd_ = fd;
    return;
  }
  const int err = errno;
  ::close(fd);
  // Without the lock nothing guards the data, so the run does not start
  // even where the file system cannot lock at all.
  failure_ = err == EWOULDBLOCK ? "another KAVELTO or PRIMUP is using the data directory " + dataRoot.string()
                                : "cannot lock the data directory " + dataRoot.string() + ": " + std::strerror(err);
}

void DataRootLock::release() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

}  // namespace kav
