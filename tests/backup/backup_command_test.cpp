// `kavelto backup` and `kavelto restore` as commands: their options, the
// default place of the backups, keeping the newest N, the lock, and a
// restore that never writes over a data root.
#include "backup/backup_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "apps/data_root_lock.h"
#include "backup/backup_store.h"
#include "tests/support/command_run.h"
#include "tests/support/realistic_data_root.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::TempDir;

using testing::CommandRun;

// Runs a command with the program's own lock.
template <class Command>
CommandRun run(Command command, const std::vector<std::string>& args) {
  // The lock lives in this frame and not in the callback, so it outlasts the call that takes it
  // and is destroyed when run returns, before the test's next command starts.
  std::optional<DataRootLock> lock;
  // The answer is inverted from what one might expect: nullopt means the lock is held, and a
  // string is the reason it could not be taken.
  const TakeDataRootLock take = [&lock](const fs::path& dir) -> std::optional<std::string> {
    lock.emplace(dir);
    return lock->held() ? std::nullopt : std::optional<std::string>(lock->failure());
  };
  // runCommand calls with the arguments and two streams; this wrapper adds the lock callback that
  // the backup and restore commands take as a fourth argument.
  return testing::runCommand(
      [&](const std::vector<std::string>& a, std::ostream& out, std::ostream& err) { return command(a, out, err, take); },
      args);
}

CommandRun backup(const std::vector<std::string>& args) { return run(runBackupCommand, args); }
CommandRun restore(const std::vector<std::string>& args) { return run(runRestoreCommand, args); }

// Lists every entry, not just archives, so a stray file left beside them changes the counts the
// tests check. The error code overload keeps a missing directory from throwing: the loop then has
// nothing to visit and the list is empty. Sorting is needed because directory order is
// unspecified.
std::vector<std::string> archivesIn(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// An environment variable set for one test and put back after it.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    // Copied into a string before the variable is changed, because setenv or unsetenv may
    // invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value means that the test wants the variable absent, which differs from setting it to
    // an empty string.
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  // Held as a pointer and not copied, so the name must outlive the object; the string literals
  // passed here do.
  const char* name_;
  // Disengaged when the variable did not exist before, so the destructor removes it instead of
  // leaving it set but empty.
  std::optional<std::string> old_;
};

TEST(BackupCommand, OptionsThatAreRefused) {
  const std::vector<std::vector<std::string>> kBackup = {
      {"--keep", "0"},    {"--keep", "x"}, {"--keep"}, {"--to"}, {"--to="},
      {"--printer", "x"}, {"extra"},       {"--verify", "a", "--keep", "3"},
  };
  for (const auto& args : kBackup) {
    const CommandRun r = backup(args);
    EXPECT_EQ(r.status, 1) << args.front();
    EXPECT_NE(r.err.find("kavelto backup: "), std::string::npos) << args.front();
    // Ending in the hint and its newline while holding exactly one newline means that the whole
    // refusal is a single line.
    EXPECT_TRUE(r.err.ends_with("; try kavelto backup --help\n") && std::count(r.err.begin(), r.err.end(), '\n') == 1)
        << r.err << args.front();
  }
  // A restore needs one archive and a destination. The rows leave out both, then either one, then
  // give two archives, and last pass --keep, which is an option of backup.
  const std::vector<std::vector<std::string>> kRestore = {
      {}, {"a.tar.gz"}, {"--to", "x"}, {"a.tar.gz", "b.tar.gz", "--to", "x"}, {"a.tar.gz", "--keep", "1"},
  };
  for (const auto& args : kRestore) {
    const CommandRun r = restore(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.ends_with("; try kavelto restore --help\n") && std::count(r.err.begin(), r.err.end(), '\n') == 1)
        << r.err;
  }
  EXPECT_EQ(backup({"--help"}).out, backupUsageText());
  EXPECT_EQ(restore({"--help"}).out, restoreUsageText());
}

TEST(BackupCommand, BacksUpIntoTheStateDirectoryByDefault) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  const testing::TreeSnapshot before = testing::snapshotTree(root);
  // The temporary path behind c_str() lives to the end of this statement, which is enough because
  // setenv copies the value. The variable itself stays set until the test ends.
  const ScopedVariable state("XDG_STATE_HOME", (dir / "state").c_str());
  const CommandRun r = backup({"--data-root", root.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path backups = dir / "state" / "kavelto" / "backups";
  ASSERT_EQ(archivesIn(backups).size(), 1u);
  // Standard output is the archive's path and a newline, nothing more; the test of --keep below
  // depends on that when it cuts off the last character.
  EXPECT_EQ(r.out, (backups / archivesIn(backups)[0]).string() + "\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(testing::snapshotTree(root), before);  // the data root as it was

  const fs::path archive = backups / archivesIn(backups)[0];
  // Verifying names the archive alone; no data root is passed.
  const CommandRun verified = backup({"--verify", archive.string()});
  EXPECT_EQ(verified.status, 0);
  EXPECT_NE(verified.out.find("files match the manifest"), std::string::npos);
}

TEST(BackupCommand, TheDefaultPlaceFollowsXdgStateHomeThenHome) {
  struct Case {
    const char* state;
    const char* home;
    const char* expected;  // empty: no place
  };
  // An unset, an empty and a relative XDG_STATE_HOME all fall back to HOME: "relative" with "/h"
  // gives /h/.local/state/kavelto/backups. With neither variable set the function must throw
  // instead of choosing a place.
  const Case kCases[] = {
      {"/s", "/h", "/s/kavelto/backups"},
      {nullptr, "/h", "/h/.local/state/kavelto/backups"},
      {"", "/h", "/h/.local/state/kavelto/backups"},
      {"relative", "/h", "/h/.local/state/kavelto/backups"},  // only an absolute path counts
      {nullptr, nullptr, ""},
  };
  for (const Case& c : kCases) {
    // Both variables are put back at the end of each pass, so no case sees the values of the one
    // before.
    const ScopedVariable state("XDG_STATE_HOME", c.state);
    const ScopedVariable home("HOME", c.home);
    if (*c.expected) EXPECT_EQ(defaultBackupDirectory(), fs::path(c.expected));
    else EXPECT_ANY_THROW(defaultBackupDirectory());
  }
}

TEST(BackupCommand, KeepsTheNewestBackupsOfThatDataRootOnly) {
  TempDir dir;
  // Both roots end in the same name, so that name alone cannot tell whose backup an archive is.
  const fs::path root = dir / "VORUR", other = dir / "other" / "VORUR";
  for (const fs::path& r : {root, other}) {
    fs::create_directories(r);
    testing::writeBytes(r / "STORE", "S");
  }
  const fs::path to = dir / "b";
  // Made first, so the other root's archive is the oldest in the directory and would be the first
  // to go if --keep counted across roots.
  ASSERT_EQ(backup({"--data-root", other.string(), "--to", to.string()}).status, 0);
  fs::create_directories(root / "ACNT1");
  // A backup of just STORE and ACNT1 of the same root, older than the four full ones below. It
  // must neither be removed nor use up one of the two places.
  const fs::path undo = backupBefore(to, root, {"STORE", "ACNT1"}, "ACNT1-void");
  std::vector<std::string> made;
  for (int i = 0; i < 4; ++i) {
    const CommandRun r = backup({"--data-root", root.string(), "--to", to.string(), "--keep", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    made.push_back(fs::path(r.out.substr(0, r.out.size() - 1)).filename().string());
  }
  const auto left = archivesIn(to);
  // The two newest of this root, the other root's and the account's.
  EXPECT_EQ(left.size(), 4u);
  // Three of the four remaining archives are named here; as made[0] and made[1] are checked to be
  // gone, the fourth can be none of this root's and must be the other root's.
  for (const std::string& name : {made[2], made[3], undo.filename().string()})
    EXPECT_NE(std::find(left.begin(), left.end(), name), left.end()) << name;
  for (const std::string& name : {made[0], made[1]})
    EXPECT_EQ(std::find(left.begin(), left.end(), name), left.end()) << name;
}

TEST(BackupCommand, NeverRunsBesideTheProgramNorKeepsBackupsInTheDataRoot) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  {
    // Another object in this same process holds the lock, so the command's own attempt has to fail
    // even there. The enclosing block releases it before the next cases.
    DataRootLock running(root);  // stands for KAVELTO at work on it
    const CommandRun r = backup({"--data-root", root.string(), "--to", (dir / "b").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("another KAVELTO or PRIMUP is using the data directory"), std::string::npos) << r.err;
    // Holds whether the directory was never made or is empty, since archivesIn gives an empty list
    // for both.
    EXPECT_TRUE(archivesIn(dir / "b").empty());
  }
  // The destination is two levels below the root, so comparing it with the root itself would not
  // be enough.
  const CommandRun inside = backup({"--data-root", root.string(), "--to", (root / "ACNT1" / "b").string()});
  EXPECT_EQ(inside.status, 1);
  EXPECT_NE(inside.err.find("lies in the data root"), std::string::npos) << inside.err;
  EXPECT_FALSE(fs::exists(root / "ACNT1" / "b"));
  const CommandRun missing = backup({"--data-root", (dir / "none").string(), "--to", (dir / "b").string()});
  EXPECT_EQ(missing.status, 1);
  // A mistyped data root must be reported, not created.
  EXPECT_FALSE(fs::exists(dir / "none"));
}

TEST(RestoreCommand, RestoresIntoANewOrEmptyDirectoryOnly) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  const fs::path archive = backupDataRoot(dir / "b", root);

  // Neither "new" nor the directory below it exists yet, so the restore has to make both.
  const CommandRun fresh = restore({archive.string(), "--to", (dir / "new" / "VORUR").string()});
  ASSERT_EQ(fresh.status, 0) << fresh.err;
  EXPECT_EQ(testing::snapshotTree(dir / "new" / "VORUR"), testing::snapshotTree(root));

  fs::create_directories(dir / "empty");
  EXPECT_EQ(restore({archive.string(), "--to", (dir / "empty").string()}).status, 0);

  const testing::TreeSnapshot before = testing::snapshotTree(root);
  // The archive's own source is the target here; the snapshot taken before shows that the refusal
  // comes without a single change to it.
  const CommandRun over = restore({archive.string(), "--to", root.string()});
  EXPECT_EQ(over.status, 1);
  EXPECT_NE(over.err.find("is not empty"), std::string::npos) << over.err;
  EXPECT_EQ(testing::snapshotTree(root), before);

  testing::writeBytes(dir / "file", "F");
  EXPECT_EQ(restore({archive.string(), "--to", (dir / "file").string()}).status, 1);
  EXPECT_EQ(restore({(dir / "none.tar.gz").string(), "--to", (dir / "r2").string()}).status, 1);
}

TEST(RestoreCommand, ADamagedArchiveRestoresNothing) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  const fs::path archive = backupDataRoot(dir / "b", root);
  const std::string bytes = testing::readBytes(archive);
  // Cutting the last 40 bytes leaves the start of the archive intact, so a restore that unpacked
  // as it read would have written files before meeting the damage.
  testing::writeBytes(archive, bytes.substr(0, bytes.size() - 40));
  const CommandRun r = restore({archive.string(), "--to", (dir / "r").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nothing was restored"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "r"));
  const CommandRun v = backup({"--verify", archive.string()});
  // A failed verification is reported on standard output after the archive's path, unlike the
  // failed restore above, whose message goes to standard error.
  EXPECT_EQ(v.status, 1);
  EXPECT_NE(v.out.find(archive.string() + ": "), std::string::npos);
}

}  // namespace
}  // namespace kav
