// A disk that is full for the length of a scope: the process's file-size
// limit is lowered, so that a write reaching past `bytes` in any file
// fails as it would on a full disk (EFBIG, where a disk says ENOSPC; the
// programs take both as a failed write).
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace kav::testing {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes = 0) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  void (*oldHandler_)(int);
  rlimit old_{};
};

}  // namespace kav::testing
