// One program at a time on a data directory: an exclusive advisory lock on
// the data root directory itself, so that nothing new appears in it. Two
// instances would hand out the same record and account numbers and
// overwrite each other's records.
#pragma once

#include <filesystem>
#include <string>

namespace kav {

class DataRootLock {
 public:
  // Takes the lock without waiting. held() tells whether it was taken;
  // failure() says why not, for the user.
  explicit DataRootLock(const std::filesystem::path& dataRoot);
  ~DataRootLock() { release(); }
  DataRootLock(const DataRootLock&) = delete;
  DataRootLock& operator=(const DataRootLock&) = delete;

  bool held() const { return fd_ >= 0; }
  const std::string& failure() const { return failure_; }
  void release();

 private:
  int fd_ = -1;
  std::string failure_;
};

}  // namespace kav
