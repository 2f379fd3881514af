// The soak itself: its key scripts are the same for the same seed and hold
// every kind of key it promises, and its driver catches each way a run can
// go wrong, keeping the run with a replay script.
#include "tools/soak/soak_keys.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "terminal/keys.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;
namespace fs = std::filesystem;

TEST(SoakKeys, TheSameSeedGivesTheSameScript) {
  for (auto program : {soak::Program::Kavelto, soak::Program::Primup}) {
    EXPECT_EQ(soak::generateKeys(program, 12345), soak::generateKeys(program, 12345));
    EXPECT_NE(soak::generateKeys(program, 12345), soak::generateKeys(program, 12346));
  }
  EXPECT_NE(soak::runSeed(1, 0, 0), soak::runSeed(1, 0, 1));
  EXPECT_NE(soak::runSeed(1, 0, 0), soak::runSeed(1, 1, 0));
  EXPECT_NE(soak::runSeed(1, 0, 0), soak::runSeed(2, 0, 0));
}

TEST(SoakKeys, ScriptsHoldEveryKindOfKey) {
  std::string all;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) all += soak::generateKeys(soak::Program::Kavelto, seed);
  const struct {
    const char* kind;
    std::string text;
  } kKinds[] = {
      {"a function key", "<F1>"},      {"F10", "<F10>"},           {"Esc + digit", "<ESC>1"},
      {"backspace", "<BS>"},           {"a date", "/"},            {"a CP437 letter", "\xC3\xA9"},
      {"no UTF-8", "\xFF"},            {"a control byte", "\x01"}, {"an account created", "\n\nC"},
      {"a stock report", "41S"},       {"a broken key name", "<F1"},
  };
  for (const auto& k : kKinds) EXPECT_NE(all.find(k.text), std::string::npos) << k.kind;
  // A line longer than the screen.
  std::size_t longest = 0, run = 0;
  for (char c : all) run = c == '\n' ? 0 : run + 1, longest = std::max(longest, run);
  EXPECT_GT(longest, 80u);
  // Every script is one the headless mode reads.
  EXPECT_GT(parseKeyScript(all).size(), 10000u);
}

struct Soaked {
  int status = -1;
  std::string output;
};

Soaked runSoak(const fs::path& fake, const fs::path& out, const std::string& more = "") {
  const fs::path log = out.parent_path() / "soak.log";
  const std::string command = std::string(SOAK_BINARY) + " --kavelto " + fake.string() + " --primup " +
                              fake.string() + " --runs 2 --jobs 1 --seed 5 --out " + out.string() + " " + more +
                              " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(log)};
}

// A stand-in for the program under soak ($2 is its data root), doing one
// thing wrong, and what the soak must say about it.
TEST(SoakDriver, EachWayARunGoesWrongIsCaughtAndKept) {
  const struct {
    const char* what;
    const char* script;
    const char* reason;
  } kCases[] = {
      {"a crash", "kill -SEGV $$", "killed by signal 11"},
      {"an unexpected failure", "echo 'unexpected failure: x' >&2; exit 2", "exit status 2"},
      {"a sanitizer report", "echo '==1==ERROR: AddressSanitizer: heap-use-after-free' >&2; exit 3",
       "ERROR: AddressSanitizer"},
      {"a file outside the data root", "echo x > OUTSIDE; exit 0", "wrote outside the data root: OUTSIDE"},
      {"a partial record", "mkdir -p \"$2\"; printf 12345 > \"$2/STORE\"; exit 0",
       "a partial record: STORE is 5 bytes"},
      {"a link", "mkdir -p \"$2\"; ln -s /tmp \"$2/ACNT1\"; exit 0", "a link in the data root: ACNT1"},
      {"a hang", "exec sleep 30", "hung"},
      {"a file in HOME", "echo x > \"$HOME/.history\"; exit 0", "wrote outside the data root: home/.history"},
      {"a file in TMPDIR", "echo x > \"$TMPDIR/scratch\"; exit 0", "wrote outside the data root: tmp/scratch"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path fake = dir / "fake";
    writeBytes(fake, std::string("#!/bin/sh\n") + c.script + "\n");
    fs::permissions(fake, fs::perms::owner_all);
    const Soaked s = runSoak(fake, dir / "out", "--timeout 1");
    EXPECT_EQ(s.status, 1) << s.output;
    ASSERT_TRUE(fs::is_directory(dir / "out")) << s.output;
    const fs::path kept = fs::directory_iterator(dir / "out")->path();
    const std::string info = readBytes(kept / "info.txt");
    EXPECT_NE(info.find(c.reason), std::string::npos) << info;
    EXPECT_NE(info.find("soak seed 5"), std::string::npos) << info;
    EXPECT_FALSE(readBytes(kept / "keys").empty());
    const std::string replay = readBytes(kept / "replay.sh");
    EXPECT_NE(replay.find(fake.string()), std::string::npos) << replay;
    EXPECT_NE(replay.find("--keys \"$here/keys\""), std::string::npos) << replay;
  }
}

// The real program under a short soak: its sessions get past the set-up to
// every screen behind an investment, the portfolio and the net-worth files,
// and the soak says how many sessions reached each.
TEST(SoakDriver, AShortSoakReachesEveryScreenItCounts) {
  TempDir dir;
  const fs::path log = dir / "soak.log";
  const std::string command = std::string(SOAK_BINARY) + " --kavelto " + KAVELTO_BINARY + " --primup " +
                              PRIMUP_BINARY + " --runs 100 --jobs 2 --seed 7 --out " + (dir / "out").string() +
                              " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = readBytes(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  for (const std::string_view text : soak::kReachedTexts) {
    SCOPED_TRACE(std::string(text));
    const std::string suffix = " " + std::string(text) + "\n";
    const std::size_t at = output.find(suffix);
    ASSERT_NE(at, std::string::npos) << output;
    const std::size_t line = output.rfind("\nreached ", at);
    ASSERT_NE(line, std::string::npos) << output;
    EXPECT_GT(std::atol(output.c_str() + line + 9), 0) << output;
  }
}

// A link left in the data root is kept as the link: following it would
// copy whatever it leads to (here all of /tmp) into the failure.
TEST(SoakDriver, AKeptRunHoldsALinkAsTheLink) {
  TempDir dir;
  const fs::path fake = dir / "fake";
  writeBytes(fake, "#!/bin/sh\nmkdir -p \"$2\"; ln -s /tmp \"$2/ACNT1\"; exit 0\n");
  fs::permissions(fake, fs::perms::owner_all);
  const Soaked s = runSoak(fake, dir / "out", "--timeout 1");
  ASSERT_TRUE(fs::is_directory(dir / "out")) << s.output;
  const fs::path kept = fs::directory_iterator(dir / "out")->path();
  EXPECT_TRUE(fs::is_symlink(kept / "root-after" / "ACNT1"));
  EXPECT_EQ(fs::read_symlink(kept / "root-after" / "ACNT1"), "/tmp");
}

// A stand-in that creates 41 accounts a session: a long-lived root that
// has grown past 40 starts again, so no session finds more than that.
TEST(SoakDriver, ALongLivedRootGrownPastWhatAPersonKeepsStartsAgain) {
  TempDir dir;
  const fs::path fake = dir / "fake", seen = dir / "seen";
  writeBytes(fake, "#!/bin/sh\nmkdir -p \"$2\"\n"
                   "echo $(( $(stat -c %s \"$2/STORE\" 2>/dev/null || echo 0) / 32 )) >> '" + seen.string() + "'\n"
                   "head -c 1312 /dev/zero | tr '\\0' ' ' >> \"$2/STORE\"\nexit 3\n");
  fs::permissions(fake, fs::perms::owner_all);
  const fs::path log = dir / "soak.log";
  const std::string command = std::string(SOAK_BINARY) + " --kavelto " + fake.string() + " --primup " +
                              fake.string() + " --runs 30 --jobs 1 --seed 5 --out " + (dir / "out").string() +
                              " >" + log.string() + " 2>&1";
  const int status = std::system(command.c_str());
  const std::string output = readBytes(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  std::istringstream counts(readBytes(seen));
  int runs = 0, largest = 0;
  for (int n = 0; counts >> n; ++runs) largest = std::max(largest, n);
  EXPECT_EQ(runs, 30);
  EXPECT_LE(largest, 41);
  EXPECT_EQ(output.find(" 0 started again"), std::string::npos) << output;
}

TEST(SoakDriver, CleanRunsPassAndKeepNothing) {
  TempDir dir;
  const fs::path fake = dir / "fake";
  writeBytes(fake, "#!/bin/sh\nmkdir -p \"$2\"; printf '%032d' 0 >> \"$2/STORE\"; exit 3\n");
  fs::permissions(fake, fs::perms::owner_all);
  const Soaked s = runSoak(fake, dir / "out");
  EXPECT_EQ(s.status, 0) << s.output;
  EXPECT_NE(s.output.find("2 sessions"), std::string::npos) << s.output;
  EXPECT_NE(s.output.find("0 failed"), std::string::npos) << s.output;
  EXPECT_FALSE(fs::exists(dir / "out"));
}

}  // namespace
}  // namespace kav
