// One instance per data directory: the lock itself, both real programs
// refusing a data root in use, a second program refused while a first one
// runs, and LOANPLAN started only after the lock is given up.
#include "apps/data_root_lock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "tests/support/scenario.h"

extern char** environ;

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;
namespace fs = std::filesystem;

constexpr const char* kInUse = "another KAVELTO or PRIMUP is using the data directory";

struct Ran {
  int status = -1;
  std::string errors;
};

Ran runBinary(const std::string& binary, const std::string& arguments, const fs::path& scratch) {
  const fs::path errors = scratch / "stderr";
  const std::string command = binary + " " + arguments + " >/dev/null 2>" + errors.string();
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(errors)};
}

TEST(DataRootLock, OneHolderAtATime) {
  TempDir dir;
  DataRootLock first(dir.path());
  ASSERT_TRUE(first.held()) << first.failure();
  {
    DataRootLock second(dir.path());
    EXPECT_FALSE(second.held());
    EXPECT_NE(second.failure().find(kInUse), std::string::npos) << second.failure();
  }
  first.release();
  DataRootLock third(dir.path());
  EXPECT_TRUE(third.held()) << third.failure();
  // Nothing new in the data directory: the lock is on the directory itself.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(DataRootLock, BothProgramsRefuseADataRootInUse) {
  for (const char* binary : {KAVELTO_BINARY, PRIMUP_BINARY}) {
    SCOPED_TRACE(binary);
    TempDir dir;
    const fs::path root = dir / "VORUR";
    fs::create_directories(root);
    writeBytes(dir / "keys", "\n\nS");
    DataRootLock running(root);  // stands for the instance already running
    ASSERT_TRUE(running.held());
    const Ran r = runBinary(binary, "--data-root " + root.string() + " --keys " + (dir / "keys").string(), dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find(kInUse), std::string::npos) << r.errors;
    EXPECT_TRUE(fs::is_empty(root));
  }
}

// The first KAVELTO takes the lock, then waits for its keys on a FIFO;
// meanwhile PRIMUP on the same data root is refused. Given its keys, the
// first one runs to its end.
TEST(DataRootLock, ASecondProgramIsRefusedWhileTheFirstRuns) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  fs::create_directories(root);
  const fs::path fifo = dir / "keys";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string rootText = root.string(), fifoText = fifo.string(), screens = (dir / "screens").string();
  const char* argv[] = {KAVELTO_BINARY, "--data-root", rootText.c_str(), "--keys", fifoText.c_str(),
                        "--screens", screens.c_str(), nullptr};
  pid_t first = 0;
  ASSERT_EQ(::posix_spawn(&first, KAVELTO_BINARY, nullptr, nullptr, const_cast<char**>(argv), environ), 0);

  // The first instance takes the lock before it opens its key file, so once
  // it is reading the FIFO it holds the lock. A writer that does not wait
  // gets in only when a reader is there (bounded: 20 s).
  int keys = -1;
  for (int i = 0; i < 400 && keys < 0; ++i) {
    keys = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (keys < 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (keys < 0) {
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    FAIL() << "the first instance never read its keys";
  }
  const Ran second = runBinary(PRIMUP_BINARY, "--data-root " + rootText + " --keys /dev/null", dir.path());
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.errors.find(kInUse), std::string::npos) << second.errors;

  EXPECT_EQ(::write(keys, "\n\nS", 3), 3);
  ::close(keys);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(fs::exists(root / "SETIT") && fs::file_size(root / "SETIT") > 0);
}

// LOANPLAN here runs PRIMUP on the same data root: PRIMUP gets as far as
// running out of keys (3) only when KAVELTO has let go of the lock.
TEST(DataRootLock, LoanplanStartsAfterTheLockIsReleased) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  fs::create_directories(root);
  writeBytes(root / "LOANPLAN", "#!/bin/sh\n" + std::string(PRIMUP_BINARY) +
                                    " --data-root \"$PWD\" --keys /dev/null >/dev/null 2>primup-errors\n"
                                    "echo $? > primup-status\n");
  fs::permissions(root / "LOANPLAN", fs::perms::owner_all);
  writeBytes(dir / "keys", "\n\nI");
  const Ran r = runBinary(KAVELTO_BINARY, "--data-root " + root.string() + " --keys " + (dir / "keys").string(),
                          dir.path());
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(readBytes(root / "primup-status"), "3\n") << readBytes(root / "primup-errors");
}

// The data root named through a link is resolved at start-up: the files go
// into the directory the link leads to, and the link stays as it was.
TEST(DataRootLock, ADataRootGivenAsALinkIsUsedThroughItsTarget) {
  TempDir dir;
  fs::create_directories(dir / "real");
  fs::create_directory_symlink(dir / "real", dir / "VORUR");
  writeBytes(dir / "keys", "\n\nCFIRST\nS");
  const Ran r =
      runBinary(KAVELTO_BINARY, "--data-root " + (dir / "VORUR").string() + " --keys " + (dir / "keys").string(),
                dir.path());
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(fs::is_symlink(dir / "VORUR"));
  EXPECT_EQ(readBytes(dir / "real" / "STORE").substr(0, 5), "FIRST");
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir / "real" / "ACNT1")));
}

}  // namespace
}  // namespace kav
