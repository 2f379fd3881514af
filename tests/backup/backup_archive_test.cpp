// Backup archives: a realistic data root goes in and comes back out byte
// for byte; an archive wrong in any one way is refused by the verification
// and restores nothing; links and special files are never followed.
#include "backup/backup_archive.h"

#include <gtest/gtest.h>

#include "backup/backup_error.h"
#include "backup/backup_store.h"
#include "tests/backup/archive_fixture.h"
#include "tests/support/realistic_data_root.h"

namespace kav {
namespace {

using testing::manifestLine;
using testing::RawMember;
using testing::TempDir;

// Counts regular files at any depth and leaves directories out, so it can be compared with the
// file counts that the verification and the restore report.
int filesBelow(const fs::path& dir) {
  int n = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) ++n;
  return n;
}

TEST(BackupArchive, ARealisticDataRootComesBackByteForByte) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  fs::create_directories(root / "ACNT9");  // an empty account directory comes back too
  // Nothing has made the backups directory at this point; the call has to create it.
  const fs::path archive = backupDataRoot(dir / "backups", root);

  const Verification v = verifyBackupArchive(archive);
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(v.problems.empty()) << v.problems.front();
  // The archive also carries its manifest, which this count must not include: it stands for the
  // files of the data root alone.
  EXPECT_EQ(v.files, filesBelow(root));

  // The target has to exist before a restore, which refuses a missing directory.
  fs::create_directories(dir / "back");
  EXPECT_EQ(restoreBackupArchive(archive, dir / "back"), filesBelow(root));
  // The counts above cannot show a lost empty directory or changed bytes; comparing the two trees
  // covers what they miss, ACNT9 included.
  EXPECT_EQ(testing::snapshotTree(dir / "back"), testing::snapshotTree(root));
}

TEST(BackupArchive, AnAccountBackupHoldsTheRegistryAndThatAccountOnly) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  // The list names entries directly under the root, and a directory brings everything below it.
  // The last argument ends up as the tail of the archive's name.
  const fs::path archive = backupBefore(dir / "backups", root, {"STORE", "ACNT1"}, "ACNT1-erase-S1");
  EXPECT_NE(archive.filename().string().find("-ACNT1-erase-S1.tar.gz"), std::string::npos) << archive;

  fs::create_directories(dir / "back");
  restoreBackupArchive(archive, dir / "back");
  testing::TreeSnapshot expected;
  // The expected tree is the root's own snapshot, filtered. rfind with position 0 is a prefix
  // test, and the slash in "ACNT1/" keeps a name such as ACNT10 from matching.
  for (const auto& [path, state] : testing::snapshotTree(root))
    if (path == "STORE" || path == "ACNT1" || path.rfind("ACNT1/", 0) == 0) expected[path] = state;
  EXPECT_EQ(testing::snapshotTree(dir / "back"), expected);
}

TEST(BackupArchive, LinksAndSpecialFilesAreLeftOutNotFollowed) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  fs::create_directories(root / "ACNT1");
  testing::writeBytes(dir / "outside", "NOT THE USER'S DATA");
  testing::writeBytes(root / "STORE", "S");
  fs::create_symlink(dir / "outside", root / "ACNT1" / "S1");
  // This link leads to the directory that holds the root itself, so following it would come back
  // to VORUR and to the link again.
  fs::create_directory_symlink(dir.path(), root / "ACNT2");
  const MemberList list = dataRootMembers(root);
  // Must stop the test on failure, since the next lines index both members. ACNT1 counts as a
  // member in its own right, although the only thing in it is skipped.
  ASSERT_EQ(list.members.size(), 2u);
  EXPECT_EQ(list.members[0].path, "ACNT1");
  EXPECT_EQ(list.members[1].path, "STORE");
  EXPECT_EQ(list.skipped, (std::vector<std::string>{"ACNT1/S1 (a link)", "ACNT2 (a link)"}));
}

TEST(BackupArchive, AnArchiveIsNeverReplaced) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  fs::create_directories(root);
  testing::writeBytes(root / "STORE", "ONE");
  fs::create_directories(dir / "b");
  const fs::path first = writeBackupArchive(root, dataRootMembers(root).members, dir / "b", "same");
  // Changing STORE between two archives of the same name lets the restore below tell them apart:
  // the first must still give ONE.
  testing::writeBytes(root / "STORE", "TWO");
  const fs::path second = writeBackupArchive(root, dataRootMembers(root).members, dir / "b", "same");
  EXPECT_EQ(first.filename(), "same.tar.gz");
  EXPECT_EQ(second.filename(), "same-2.tar.gz");
  fs::create_directories(dir / "r1");
  restoreBackupArchive(first, dir / "r1");
  EXPECT_EQ(testing::readBytes(dir / "r1" / "STORE"), "ONE");
  // No temporary file stays beside the archives.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "b"), fs::directory_iterator()), 2);
}

struct DamagedCase {
  const char* what;
  std::vector<RawMember> members;
  const char* problem;  // part of the problem reported
};

// Each case starts from the same sound members and changes one thing, so the problem reported can
// only come from that change.
std::vector<DamagedCase> damagedCases() {
  const std::string store = "STORE BYTES", s1 = "S1 BYTES";
  const std::string manifest = manifestLine(store, "data/STORE") + manifestLine(s1, "data/ACNT1/S1");
  const RawMember dataDir{"data", "", AE_IFDIR}, acnt{"data/ACNT1", "", AE_IFDIR};
  const RawMember storeFile{"data/STORE", store}, s1File{"data/ACNT1/S1", s1};
  const RawMember sums{"SHA256SUMS", manifest};
  return {
      {"a file changed", {dataDir, storeFile, acnt, {"data/ACNT1/S1", "S1 BYTEZ"}, sums},
       "data/ACNT1/S1: does not match its digest"},
      {"a file missing", {dataDir, storeFile, sums}, "data/ACNT1/S1: listed in the manifest but not in the archive"},
      {"a file not listed", {dataDir, storeFile, acnt, s1File, {"data/ACNT1/XS1", "X"}, sums},
       "data/ACNT1/XS1: not in the manifest"},
      {"no manifest", {dataDir, storeFile, acnt, s1File}, "the archive has no manifest"},
      {"a bad manifest line", {dataDir, storeFile, acnt, s1File, {"SHA256SUMS", manifest + "nonsense\n"}},
       "SHA256SUMS:3: not a line of digest and file name"},
      {"a file twice", {dataDir, storeFile, storeFile, acnt, s1File, sums}, "data/STORE: the file is there twice"},
      {"a path climbing out", {dataDir, storeFile, acnt, s1File, {"data/../evil", "E"}, sums},
       "data/../evil: not a file or directory of a data root"},
      {"an absolute path", {dataDir, storeFile, acnt, s1File, {"/tmp/evil", "E"}, sums},
       "/tmp/evil: not a file or directory of a data root"},
      {"a link", {dataDir, storeFile, acnt, s1File, {"data/ACNT1/XS1", "/etc/passwd", AE_IFLNK}, sums},
       "data/ACNT1/XS1: not a file or directory of a data root"},
      {"a file as the data folder", {{"data", "X"}, storeFile, acnt, s1File, {"SHA256SUMS", manifest + manifestLine("X", "data")}},
       "data: a file in the place of the data folder"},
  };
}

TEST(BackupArchive, AnArchiveWrongInOneWayIsNotSoundAndRestoresNothing) {
  for (const DamagedCase& c : damagedCases()) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    testing::writeRawArchive(dir / "a.tar.gz", c.members);
    const Verification v = verifyBackupArchive(dir / "a.tar.gz");
    ASSERT_FALSE(v.problems.empty());
    bool named = false;
    // One fault may lead to several problems, so it is enough that one of them contains the
    // expected text, in whatever position.
    for (const std::string& p : v.problems) named = named || p.find(c.problem) != std::string::npos;
    EXPECT_TRUE(named) << v.problems.front();
    fs::create_directories(dir / "r");
    // The target exists and is empty, so the refusal can only be due to the archive.
    EXPECT_THROW(restoreBackupArchive(dir / "a.tar.gz", dir / "r"), BackupError);
    EXPECT_TRUE(fs::is_empty(dir / "r"));
  }
}

TEST(BackupArchive, ACutOrForeignFileIsNoArchive) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  // Taken from a sound archive, so the half kept below begins correctly and then breaks off,
  // unlike the empty and text cases, which are wrong from the start.
  const std::string whole = testing::readBytes(backupDataRoot(dir / "b", root));
  const std::vector<std::pair<const char*, std::string>> kCases = {
      {"cut in half", whole.substr(0, whole.size() / 2)},
      {"empty", ""},
      {"text", "THIS IS NO ARCHIVE\n"},
  };
  for (const auto& [what, bytes] : kCases) {
    SCOPED_TRACE(what);
    testing::writeBytes(dir / "x.tar.gz", bytes);
    // Unreadable input has to come back as a problem in the result; an exception from the
    // verification would fail the test.
    EXPECT_FALSE(verifyBackupArchive(dir / "x.tar.gz").problems.empty());
  }
}

TEST(BackupArchive, RestoresOnlyIntoAnEmptyDirectory) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  const fs::path archive = backupDataRoot(dir / "b", root);
  fs::create_directories(dir / "full");
  // The file has the same name as one in the archive, so a restore that wrote before refusing
  // would show in its bytes.
  testing::writeBytes(dir / "full" / "STORE", "MINE");
  EXPECT_THROW(restoreBackupArchive(archive, dir / "full"), BackupError);
  EXPECT_EQ(testing::readBytes(dir / "full" / "STORE"), "MINE");
  // A missing target is refused too, and must not be created on the way to the refusal.
  EXPECT_THROW(restoreBackupArchive(archive, dir / "missing"), BackupError);
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
}  // namespace kav
