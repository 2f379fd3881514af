// Files read whole: every byte, through a link or a pipe, and each way a
// read can fail named with the whole path, a failure part way included.
#include "foundation/file_bytes.h"

#include <gtest/gtest.h>

#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::TempDir;
using testing::writeBytes;

TEST(FileBytes, EveryByteThroughALinkOrAPipe) {
  TempDir dir;
  // Longer than one read, with a zero byte and a lone carriage return.
  std::string bytes(200'000, 'x');
  bytes[7] = '\0';
  bytes[100'000] = '\r';
  writeBytes(dir / "file", bytes);
  fs::create_symlink(dir / "file", dir / "link");
  EXPECT_EQ(readFileBytes(dir / "file"), bytes);
  EXPECT_EQ(readFileBytes(dir / "link"), bytes);
  writeBytes(dir / "empty", "");
  EXPECT_EQ(readFileBytes(dir / "empty"), "");

  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::thread writer([&] { writeBytes(dir / "fifo", bytes); });
  EXPECT_EQ(readFileBytes(dir / "fifo"), bytes);
  writer.join();
}

TEST(FileBytes, FailuresNameTheWholePathAndTheReason) {
  TempDir dir;
  struct Case {
    fs::path path;
    std::string says;
  };
  const std::vector<Case> kCases = {
      {dir / "none.csv", "No such file or directory"},
      {dir.path(), "it is a directory"},
      {dir / "none" / "file", "No such file or directory"},
      // Opens, then fails on its first read (address 0 is never mapped):
      // a failure part way is no end of the file.
      {"/proc/self/mem", "Input/output error"},
  };
  for (const Case& c : kCases) {
    try {
      readFileBytes(c.path);
      ADD_FAILURE() << c.path << " was read";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()), "cannot read " + c.path.string() + ": " + c.says);
      EXPECT_EQ(e.path(), c.path);
    }
  }
}

}  // namespace
}  // namespace kav
