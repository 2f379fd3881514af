// Every test runs with XDG_STATE_HOME in a temporary directory, so the
// backups that erasing and voiding make, in-process or by a program the
// test starts, never land in the real home directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/support/scenario.h"

namespace kav::testing {
namespace {

class TemporaryStateHome : public ::testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::make_unique<TempDir>();
    ::setenv("XDG_STATE_HOME", dir_->path().c_str(), 1);
  }
  void TearDown() override { dir_.reset(); }

 private:
  std::unique_ptr<TempDir> dir_;
};

// Registered before main runs, as gtest wants environments.
[[maybe_unused]] ::testing::Environment* const kStateHome =
    ::testing::AddGlobalTestEnvironment(new TemporaryStateHome);

}  // namespace
}  // namespace kav::testing
