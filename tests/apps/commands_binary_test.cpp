// The commands beside the program as the kavelto binary runs them: each is
// handed its words and named in the program's --help, those that write
// take the data-root lock, and the real program's erase leaves its backup
// under XDG_STATE_HOME.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "apps/data_root_lock.h"
#include "tests/support/realistic_data_root.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

struct Ran {
  // Is -1 when the command did not exit normally, so it equals no exit code the tests expect.
  int status = -1;
  std::string out, err;
};

// Runs kavelto with `arguments` and XDG_STATE_HOME set to `state`.
Ran kavelto(const std::string& arguments, const fs::path& scratch, const fs::path& state) {
  // The shell splits `arguments` into words and sees the scratch paths unquoted, so paths in
  // either must be free of blanks. XDG_STATE_HOME is set for this one command and leaves the
  // test's own environment alone.
  const std::string command = "XDG_STATE_HOME='" + state.string() + "' " + KAVELTO_BINARY + " " + arguments + " >" +
                              (scratch / "out").string() + " 2>" + (scratch / "err").string();
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readBytes(scratch / "out"), readBytes(scratch / "err")};
}

TEST(CommandsBinary, CheckBackupVerifyAndRestoreInTurn) {
  TempDir dir;
  const fs::path root = dir / "VORUR", state = dir / "state";
  testing::writeRealisticDataRoot(root);
  const std::string rootOption = "--data-root " + root.string();
  EXPECT_EQ(kavelto("check " + rootOption, dir.path(), state).status, 0);

  const Ran backup = kavelto("backup " + rootOption, dir.path(), state);
  ASSERT_EQ(backup.status, 0) << backup.err;
  // The output is the archive's path and a newline; without the newline it can go into the next
  // commands.
  const std::string archive = backup.out.substr(0, backup.out.size() - 1);
  EXPECT_EQ(fs::path(archive).parent_path(), state / "kavelto" / "backups");
  EXPECT_EQ(kavelto("backup --verify " + archive, dir.path(), state).status, 0);

  const Ran restore = kavelto("restore " + archive + " --to " + (dir / "back").string(), dir.path(), state);
  ASSERT_EQ(restore.status, 0) << restore.err;
  // The target did not exist before the restore, so what the snapshot finds there came out of the
  // archive.
  EXPECT_EQ(testing::snapshotTree(dir / "back"), testing::snapshotTree(root));

  for (const char* command : {"check", "backup", "restore"}) {
    const Ran help = kavelto(std::string(command) + " --help", dir.path(), state);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(std::string("Usage: kavelto ") + command), std::string::npos) << command;
  }
}

TEST(CommandsBinary, BackupAndRestoreTakeTheLock) {
  TempDir dir;
  const fs::path root = dir / "VORUR", state = dir / "state";
  testing::writeRealisticDataRoot(root);
  // Made before any lock is held, since the restore below needs a real archive to be refused for
  // the lock and not for a missing file.
  const Ran first = kavelto("backup --data-root " + root.string(), dir.path(), state);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string archive = first.out.substr(0, first.out.size() - 1);
  {
    DataRootLock running(root);  // stands for KAVELTO at work on it
    // The lock sits in the test's process and the backup runs in another, so this is a clash
    // between processes; the end of the block frees the root.
    const Ran r = kavelto("backup --data-root " + root.string(), dir.path(), state);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("another KAVELTO or PRIMUP is using the data directory"), std::string::npos) << r.err;
  }
  fs::create_directories(dir / "target");
  DataRootLock running(dir / "target");
  const Ran r = kavelto("restore " + archive + " --to " + (dir / "target").string(), dir.path(), state);
  EXPECT_EQ(r.status, 1);
  // Empty means the restore wrote nothing before it gave up, and also that a held lock adds no
  // entry to the directory it guards.
  EXPECT_TRUE(fs::is_empty(dir / "target"));
}

TEST(CommandsBinary, EachCommandAnswersItsHelpAndTheProgramsHelpNamesIt) {
  TempDir dir;
  for (const std::string command : {"export", "check", "backup", "restore", "prices"}) {
    const Ran help = kavelto(command + " --help", dir.path(), dir / "state");
    EXPECT_EQ(help.status, 0) << command;
    // rfind with position 0 looks at the start alone; the blank after the name keeps a longer word
    // from passing for it.
    EXPECT_EQ(help.out.rfind("Usage: kavelto " + command + " ", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "") << command;
  }
  const Ran program = kavelto("--help", dir.path(), dir / "state");
  EXPECT_EQ(program.status, 0);
  // The text must match up to the "Options:" heading, and what follows is left open, so new
  // options do not break this check.
  EXPECT_EQ(program.out.rfind("Usage: kavelto [options]\n"
                              "KAVELTO - a portfolio management program.\n"
                              "`kavelto export --help` tells how to export an account;\n"
                              "`kavelto check --help` how to check a data root;\n"
                              "`kavelto backup --help` and `kavelto restore --help` how to keep and restore backups;\n"
                              "`kavelto prices --help` how to record market prices from a file.\n"
                              "\nOptions:\n",
                              0),
            0u)
      << program.out;
}

TEST(CommandsBinary, OnlyTheCommandsThatWriteRefuseADataRootInUse) {
  TempDir dir;
  const fs::path root = dir / "VORUR", state = dir / "state";
  testing::writeRealisticDataRoot(root);
  writeBytes(dir / "prices.csv", "file,price\nS1,6\n");
  const std::string rootOption = "--data-root " + root.string();
  // Held to the end of the test, so all three runs below meet it.
  DataRootLock running(root);  // stands for KAVELTO at work on it
  const Ran prices = kavelto("prices " + rootOption + " --account 1 " + (dir / "prices.csv").string(), dir.path(), state);
  EXPECT_EQ(prices.status, 1);
  // Status 1 alone could come from a bad price file; the message ties it to the lock.
  EXPECT_NE(prices.err.find("another KAVELTO or PRIMUP is using the data directory"), std::string::npos) << prices.err;
  // Those that only read run beside the program.
  const Ran check = kavelto("check " + rootOption, dir.path(), state);
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  const Ran exported = kavelto("export " + rootOption + " --account 1 --format csv", dir.path(), state);
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out, "");
}

// Without a screens file the dumps go to standard output; with
// --no-screens no dump is made, and the session goes as it would.
TEST(CommandsBinary, NoScreensMakesNoDumps) {
  TempDir dir;
  const fs::path root = dir / "VORUR", state = dir / "state";
  testing::writeRealisticDataRoot(root);
  writeBytes(dir / "keys",
             "\n\n"  // the title screens
             "S");   // leave at the introductory menu
  const std::string session = "--data-root " + root.string() + " --keys " + (dir / "keys").string() +
                              " --today 01-02-2026";
  // Both runs take the same keys. This one proves that the session does dump, without which the
  // empty output of the second would show nothing.
  const Ran dumped = kavelto(session, dir.path(), state);
  EXPECT_EQ(dumped.status, 0) << dumped.err;
  EXPECT_NE(dumped.out.find("--- screen 1 (line) ---"), std::string::npos);
  const Ran quiet = kavelto(session + " --no-screens", dir.path(), state);
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
}

TEST(CommandsBinary, AnEraseInTheRealProgramLeavesItsBackupUnderTheStateHome) {
  TempDir dir;
  const fs::path root = dir / "VORUR", state = dir / "state";
  testing::writeRealisticDataRoot(root);
  // The strings join into one stream of keys read in order, so a prompt added to or taken from
  // this path through the menus shifts the meaning of the keys after it.
  writeBytes(dir / "keys",
             "\n\n"    // the title screens
             "W1\n"    // account 1
             "35"      // editing menu, erase an investment
             "S3\n"    // the file question
             "\n"      // back to the master menu
             "0S");    // leave the account and the program
  // --screens sends the dumps to /dev/null, so they do not fill the captured output, and --today
  // pins the date.
  const Ran r = kavelto("--data-root " + root.string() + " --keys " + (dir / "keys").string() +
                            " --screens /dev/null --today 01-02-2026",
                        dir.path(), state);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(root / "ACNT1" / "S3"));
  int archives = 0;
  // The iterator throws when the directory is missing, so a run that made no backup directory
  // fails here and not at the count.
  for (const auto& e : fs::directory_iterator(state / "kavelto" / "backups")) {
    ++archives;
    // The part before "-ACNT1" is not checked; the rest names the account, the action and the
    // erased file.
    EXPECT_NE(e.path().filename().string().find("-ACNT1-erase-S3.tar.gz"), std::string::npos) << e.path();
  }
  EXPECT_EQ(archives, 1);
}

}  // namespace
}  // namespace kav
