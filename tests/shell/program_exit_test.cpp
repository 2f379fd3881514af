// The real binary: exit statuses for a key file that runs out, an unusable
// data root, a bad command line, --help and --version.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>

#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;
namespace fs = std::filesystem;

int run(const std::string& arguments) {
  const std::string command = std::string(KAVELTO_BINARY) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramExit, KeysRunningOutWriteTheScreenAndExitWithThree) {
  TempDir dir;
  writeBytes(dir / "keys", "\n");
  const std::string root = (dir / "root").string();
  EXPECT_EQ(run("--data-root " + root + " --keys " + (dir / "keys").string() + " --screens " +
                (dir / "screens").string()),
            3);
  const std::string screens = readBytes(dir / "screens");
  EXPECT_NE(screens.find("--- screen 1 (line) ---"), std::string::npos);
  EXPECT_NE(screens.find("(end) ---"), std::string::npos);
  EXPECT_NE(screens.find("TO CONTINUE PRESS ENTER."), std::string::npos);
}

TEST(ProgramExit, ADataRootThatCannotBeCreatedGivesStatusOne) {
  TempDir dir;
  writeBytes(dir / "file", "x");  // a file where a directory should go
  writeBytes(dir / "keys", "\n\n");
  EXPECT_EQ(run("--data-root " + (dir / "file" / "VORUR").string() + " --keys " + (dir / "keys").string()),
            1);
}

// What the user can mend is said in one line on standard error, with
// status 1: a bad command line points to --help instead of printing it,
// and a data root that cannot be made is named once, whole.
TEST(ProgramExit, ARefusalIsOneLineOnStandardError) {
  TempDir dir;
  writeBytes(dir / "file", "x");
  const std::string file = (dir / "file").string();
  const struct {
    std::string arguments;
    std::string said;  // after "PROGRAM: "
  } kCases[] = {
      {"--no-such-option", "unknown option: --no-such-option; try PROGRAM --help"},
      {"--today 2026-01-02", "--today takes a date as MM-DD-YYYY; try PROGRAM --help"},
      {"--keys", "--keys needs a value; try PROGRAM --help"},
      {"--data-root " + file + "/VORUR", "cannot create the data directory " + file + "/VORUR: Not a directory"},
      {"--data-root " + file, "cannot create the data directory " + file + ": Not a directory"},
  };
  for (const auto& [program, binary] : {std::pair{"kavelto", KAVELTO_BINARY}, std::pair{"primup", PRIMUP_BINARY}}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(program) + " " + c.arguments);
      const std::string command =
          std::string(binary) + " --keys /dev/null " + c.arguments + " >/dev/null 2>" + (dir / "stderr").string();
      const int status = std::system(command.c_str());
      EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
      std::string said = c.said;
      if (const auto at = said.find("PROGRAM"); at != std::string::npos) said.replace(at, 7, program);
      EXPECT_EQ(readBytes(dir / "stderr"), std::string(program) + ": " + said + "\n");
    }
  }
}

TEST(ProgramExit, CommandLine) {
  EXPECT_EQ(run("--help"), 0);
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(run("--no-such-option"), 1);
  EXPECT_EQ(run("--today 2026-01-02 --keys /dev/null"), 1);
}

TEST(ProgramExit, AMissingDataRootIsCreated) {
  TempDir dir;
  writeBytes(dir / "keys", "\n\n");
  const fs::path root = dir / "a" / "b" / "VORUR";
  run("--data-root " + root.string() + " --keys " + (dir / "keys").string());
  EXPECT_TRUE(fs::is_directory(root));
}

}  // namespace
}  // namespace kav

namespace kav {
namespace {

TEST(ProgramExit, LoanplanRunsInTheDataRootWithoutAShell) {
  // The data root as given on the command line, from the directory the
  // program is started in.
  const struct {
    const char* name;
    std::function<std::string(const std::filesystem::path& dir)> given;
  } kCases[] = {
      {"absolute", [](const std::filesystem::path& dir) { return (dir / "VORUR").string(); }},
      {"relative", [](const std::filesystem::path&) { return std::string("VORUR"); }},
      {"relative with dots", [](const std::filesystem::path&) { return std::string("./sub/../VORUR"); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    const std::filesystem::path root = dir / "VORUR";
    std::filesystem::create_directories(root);
    std::filesystem::create_directories(dir / "sub");
    testing::writeBytes(root / "LOANPLAN", "#!/bin/sh\npwd > started-in\n");
    std::filesystem::permissions(root / "LOANPLAN", std::filesystem::perms::owner_all);
    testing::writeBytes(dir / "keys", "\n\nI");
    const std::string command = "cd " + dir.path().string() + " && " + std::string(KAVELTO_BINARY) +
                                " --data-root " + c.given(dir.path()) + " --keys keys >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(std::filesystem::exists(root / "started-in"));
    EXPECT_EQ(testing::readBytes(root / "started-in"), root.string() + "\n");
  }
}

}  // namespace
}  // namespace kav
