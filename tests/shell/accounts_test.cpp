// Accounts through the whole program: creating, listing, opening, renaming
// and voiding, checked on the screens and on the registry's bytes.
#include <gtest/gtest.h>

#include <string>


#include "backup/backup_archive.h"
#include "shell/hub.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/full_disk.h"
#include "tests/support/realistic_data_root.h"

namespace kav::testing {
namespace {

// With an empty script the program stops at the introductory menu, so a test's first character is
// the key pressed there: "CSMITH FAMILY\n" is C, then a name and Enter.
std::string keys(std::string_view script) { return std::string(kStart) + std::string(script); }

// Every test gets its own temporary directory with VORUR inside it. That leaves room beside the
// root for backups, link targets and restored files. Each run starts the program anew, so two runs
// in one test share what is on disk and nothing else.
class Accounts : public ::testing::Test {
 protected:
  fs::path root() const { return dir_ / "VORUR"; }
  fs::path store() const { return root() / "STORE"; }
  // A registry with these records, and a directory for each live one.
  void givenRegistry(const std::string& bytes) {
    fs::create_directories(root());
    writeBytes(store(), bytes);
    // Record n starts at byte (n - 1) * 32, and a '!' there marks it void. Whole records alone are
    // counted: 39 bytes give ACNT1 and no ACNT2, because 2 * 32 is more than 39.
    for (std::size_t n = 1; (n * 32) <= bytes.size(); ++n)
      if (bytes[(n - 1) * 32] != '!') fs::create_directories(root() / ("ACNT" + std::to_string(n)));
  }
  RunResult run(std::string_view script) { return runKavelto(root(), keys(script), kToday); }

  TempDir dir_;
};

TEST_F(Accounts, FirstAccountIsNumberOneWithA32ByteRecordAndAnEmptyDirectory) {
  const RunResult r = run("CSMITH FAMILY\n");
  EXPECT_EQ(hex(readBytes(store())), hex(storeBytes("SMITH FAMILY", 1)));
  EXPECT_TRUE(fs::is_directory(root() / "ACNT1"));
  EXPECT_TRUE(fs::is_empty(root() / "ACNT1"));
  // Status 3 is how a run ends here when the script is used up at a prompt; leaving with S gives
  // 0.
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.lastScreen().find("INTRODUCTORY MENU"), std::string::npos);
}

TEST_F(Accounts, CreationReusesTheLowestVoidedNumber) {
  givenRegistry(storeBytes("ALPHA", 1) + voidedBytes(2) + storeBytes("GAMMA", 3));
  // Creation returns to the introductory menu, so the W after the name opens the list within the
  // same run.
  const RunResult r = run("CBETA\nW");
  EXPECT_EQ(readBytes(store()), storeBytes("ALPHA", 1) + storeBytes("BETA", 2) + storeBytes("GAMMA", 3));
  EXPECT_TRUE(fs::is_directory(root() / "ACNT2"));
  const std::string list = r.lastScreen();
  EXPECT_NE(list.find("│   1       ALPHA"), std::string::npos);
  EXPECT_NE(list.find("│   2       BETA"), std::string::npos);
  EXPECT_NE(list.find("│   3       GAMMA"), std::string::npos);
  EXPECT_LT(list.find("ALPHA"), list.find("BETA"));
  EXPECT_LT(list.find("BETA"), list.find("GAMMA"));
}

TEST_F(Accounts, TheListLeavesOutVoidedAccounts) {
  givenRegistry(storeBytes("ALPHA", 1) + voidedBytes(2) + storeBytes("GAMMA", 3));
  const RunResult r = run("W");
  // The spaces around the 2 tie the search to the number column, so a 2 elsewhere on the screen
  // does not match.
  EXPECT_EQ(r.lastScreen().find("   2 "), std::string::npos);
  EXPECT_EQ(r.lastScreen().find("!"), std::string::npos);
}

TEST_F(Accounts, OpeningAnAccountEntersItsDirectoryAndShowsItsName) {
  // Single-precision values just above 2 lie about 0.00000024 apart, so 2.00000001 rounds to
  // exactly 2.
  givenRegistry(storeBytes("ALPHA", 1) + storeBytes("BETA", 2));
  // Numbers are single precision: every one of these is account 2.
  for (const char* typed : {"2", "2.0", "2E0", "2.00000001"}) {
    // This script has no start keys because runPlace enters the introductory menu directly. The
    // checks sit inside the callback, where the context is at hand and its session and current
    // directory can be read.
    const RunResult r = runWithContext(root(), std::string("W") + typed + "\n", [&](Context& ctx) {
      EXPECT_EQ(runPlace(ctx, Place::IntroductoryMenu), Place::MasterMenu) << typed;
      EXPECT_EQ(ctx.session.accountDirectory, "ACNT2") << typed;
      EXPECT_EQ(ctx.dirs.current(), root() / "ACNT2") << typed;
    });
    EXPECT_EQ(r.status, 0) << typed;
    EXPECT_EQ(r.bells, 0) << typed;
  }
  const RunResult menu = run("W2\n");
  EXPECT_NE(menu.lastScreen().find("ACCOUNT NAME  -  BETA"), std::string::npos);
}

TEST_F(Accounts, RenamingChangesOnlyTheNameInTheRecord) {
  givenRegistry(storeBytes("ALPHA", 1) + storeBytes("BETA", 2));
  writeBytes(root() / "ACNT2" / "S1", "HEADER");
  // The keys are R, account 2 with Enter, choice 2 for renaming, then the new name. The choice is
  // a single key with no Enter, so the name follows it directly.
  run("R2\n2NEW NAME\n");
  EXPECT_EQ(readBytes(store()), storeBytes("ALPHA", 1) + storeBytes("NEW NAME", 2));
  EXPECT_EQ(readBytes(root() / "ACNT2" / "S1"), "HEADER");
}

TEST_F(Accounts, VoidingErasesTheFilesAndDirectoryThenMarksTheRecord) {
  givenRegistry(storeBytes("ALPHA", 1) + storeBytes("BETA", 2));
  writeBytes(root() / "ACNT1" / "S1", "HEADER");
  writeBytes(root() / "ACNT1" / "XS1", "DATA");
  // A link inside the account is removed; what it points to is not.
  writeBytes(dir_ / "outside", "KEEP");
  fs::create_symlink(dir_ / "outside", root() / "ACNT1" / "LINK");
  // Choice 1 voids, and the question after it is answered with a line, hence Y and Enter.
  run("R1\n1Y\n");
  EXPECT_FALSE(fs::exists(root() / "ACNT1"));
  EXPECT_EQ(readBytes(dir_ / "outside"), "KEEP");
  const std::string bytes = readBytes(store());
  // The name field is the first 29 bytes of the record: the mark and 28 spaces leave nothing of
  // ALPHA.
  EXPECT_EQ(bytes.substr(0, 29), "!" + std::string(28, ' '));
  // The last 3 bytes of record 1 must survive the void, and record 2 must follow unchanged.
  // Comparing in hex keeps unprintable bytes readable when the test fails.
  EXPECT_EQ(hex(bytes.substr(29)), hex(storeBytes("", 1).substr(29) + storeBytes("BETA", 2)));
}

// The registry and the account's directory, as a voided account's backup
// holds them.
TreeSnapshot accountPart(const fs::path& root, const std::string& directory) {
  TreeSnapshot part;
  // The slash keeps the prefix match to one account: "ACNT1/S1" belongs to ACNT1, while
  // "ACNT10/S1" does not.
  for (const auto& [path, state] : snapshotTree(root))
    if (path == "STORE" || path == directory || path.rfind(directory + "/", 0) == 0) part[path] = state;
  return part;
}

// The way back the README gives: restore the backup made before the void,
// then copy the registry and the account directory back.
TEST_F(Accounts, AVoidedAccountComesBackFromItsBackup) {
  givenRegistry(storeBytes("ALPHA", 1) + storeBytes("BETA", 2));
  writeBytes(root() / "ACNT1" / "S1", "HEADER");
  writeBytes(root() / "ACNT1" / "XS1", "DATA");
  // The snapshot has to be taken before the void, since it is what the restored tree is measured
  // against.
  const TreeSnapshot before = accountPart(root(), "ACNT1");
  run("R1\n1Y\n");
  ASSERT_FALSE(fs::exists(root() / "ACNT1"));

  std::vector<fs::path> archives;
  for (const auto& e : fs::directory_iterator(backupsBeside(root()))) archives.push_back(e.path());
  // One void must leave exactly one archive; the lines below also rely on it when they take
  // archives[0].
  ASSERT_EQ(archives.size(), 1u);
  const std::string name = archives[0].filename().string();
  // The suffix "-ACNT1-void.tar.gz" is 18 characters long. What stands before it is left
  // unchecked.
  EXPECT_EQ(name.substr(name.size() - 18), "-ACNT1-void.tar.gz") << name;
  fs::create_directories(dir_ / "restored");
  restoreBackupArchive(archives[0], dir_ / "restored");
  // STORE still exists with its voided record, so the copy needs overwrite_existing; without it
  // fs::copy would report an error at that file.
  fs::copy(dir_ / "restored", root(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  EXPECT_EQ(accountPart(root(), "ACNT1"), before);
}

TEST_F(Accounts, WithoutItsBackupNoAccountIsVoided) {
  givenRegistry(storeBytes("ALPHA", 1));
  writeBytes(root() / "ACNT1" / "S1", "HEADER");
  // A plain file occupies the path of the backup directory, so no archive can be written there.
  // The void must then stop before it touches the registry or the account.
  writeBytes(backupsBeside(root()), "A FILE WHERE THE BACKUPS SHOULD GO");
  const RunResult r = run("R1\n1Y\n");
  EXPECT_TRUE(r.anyScreenContains("NO BACKUP, SO NOTHING WAS CHANGED: VORUR.BACKUPS: NOT A DIRECTORY"));
  EXPECT_EQ(readBytes(store()), storeBytes("ALPHA", 1));
  EXPECT_EQ(readBytes(root() / "ACNT1" / "S1"), "HEADER");
}

TEST_F(Accounts, AVoidedAccountNoLongerExistsForOpeningRenamingOrVoiding) {
  givenRegistry(voidedBytes(1) + storeBytes("BETA", 2));
  const RunResult open = run("W1\n");
  EXPECT_NE(open.lastScreen().find("ACCOUNT DOES NOT EXIST - TRY AGAIN."), std::string::npos);
  // Renaming is refused straight after choice 2, before a new name is asked for. For voiding, the
  // refusal is still on the last screen after "Y\n", so the answer was read first and the refusal
  // followed it.
  for (const char* choice : {"2", "1Y\n"}) {
    const RunResult r = run(std::string("R1\n") + choice);
    EXPECT_NE(r.lastScreen().find("         ACCOUNT DOES NOT EXIST."), std::string::npos) << choice;
    EXPECT_NE(r.lastScreen().find("PRESS ENTER TO CONTINUE?"), std::string::npos) << choice;
    EXPECT_GE(r.bells, 1);
  }
  EXPECT_EQ(readBytes(store()), voidedBytes(1) + storeBytes("BETA", 2));
}

TEST_F(Accounts, VoidingWithoutYesChangesNothing) {
  givenRegistry(storeBytes("ALPHA", 1));
  writeBytes(root() / "ACNT1" / "S1", "HEADER");
  // The answer must be Y alone: "YES" counts as a no, just like N or a bare Enter. All three lead
  // back to the introductory menu.
  for (const char* answer : {"N\n", "\n", "YES\n"}) {
    const RunResult r = run(std::string("R1\n1") + answer);
    EXPECT_NE(r.lastScreen().find("INTRODUCTORY MENU"), std::string::npos) << answer;
  }
  EXPECT_EQ(readBytes(store()), storeBytes("ALPHA", 1));
  EXPECT_EQ(readBytes(root() / "ACNT1" / "S1"), "HEADER");
}

TEST_F(Accounts, LowerCaseYConfirmsVoiding) {
  givenRegistry(storeBytes("ALPHA", 1));
  run("R1\n1y\n");
  EXPECT_FALSE(fs::exists(root() / "ACNT1"));
  EXPECT_EQ(readBytes(store()), voidedBytes(1));
}

// A directory that cannot be removed is reported, and the account stays
// live so the user can try again.
TEST_F(Accounts, AFailedVoidIsReportedAndLeavesTheRecordLive) {
  givenRegistry(storeBytes("ALPHA", 1));
  writeBytes(root() / "ACNT1" / "S1", "HEADER");
  // The erasing copes with files but not with a subdirectory, so SUB makes the void fail. The
  // record is marked last, which is why ALPHA is still live afterwards.
  fs::create_directories(root() / "ACNT1" / "SUB");
  const RunResult r = run("R1\n1Y\n");
  EXPECT_TRUE(r.anyScreenContains("THE OPERATION WAS NOT COMPLETED"));
  EXPECT_EQ(readBytes(store()), storeBytes("ALPHA", 1));
  EXPECT_TRUE(fs::exists(root() / "ACNT1" / "SUB"));
}

TEST_F(Accounts, ALinkedAccountDirectoryIsNotErasedThroughTheLink) {
  givenRegistry(storeBytes("ALPHA", 1));
  // The fixture made ACNT1 as an empty directory; it has to go before a link can take its name.
  fs::remove(root() / "ACNT1");
  fs::create_directories(dir_ / "elsewhere");
  writeBytes(dir_ / "elsewhere" / "KEEP", "KEEP");
  fs::create_directory_symlink(dir_ / "elsewhere", root() / "ACNT1");
  const RunResult r = run("R1\n1Y\n");
  // A link in place of the account directory ends the void with an error, unlike a link inside the
  // directory, which is simply removed.
  EXPECT_TRUE(r.anyScreenContains("THE OPERATION WAS NOT COMPLETED"));
  EXPECT_EQ(readBytes(dir_ / "elsewhere" / "KEEP"), "KEEP");
  EXPECT_EQ(readBytes(store()), storeBytes("ALPHA", 1));
}

TEST_F(Accounts, AThirtyCharacterNameIsOneTooManyAndAskedAgain) {
  // 30 characters are 1 over the limit of 29, the figure the message shows. The name is then asked
  // for again within the same creation, so SHORT becomes account 1 and the long name leaves no
  // record.
  const RunResult r = run("C" + std::string(30, 'A') + "\nSHORT\n");
  EXPECT_TRUE(r.anyScreenContains("NAME IS LIMITED TO 29 CHARACTERS."));
  EXPECT_TRUE(r.anyScreenContains("YOU MUST REDUCE BY  1  CHARACTERS."));
  EXPECT_EQ(readBytes(store()), storeBytes("SHORT", 1));
}

TEST_F(Accounts, TwentyNineCharactersFitAndAnEmptyNameIsAccepted) {
  const std::string name(29, 'Z');
  // The second C is followed by Enter at once, which creates account 2 with an empty name. It is
  // live, since its record does not begin with the void mark.
  run("C" + name + "\nC\n");
  EXPECT_EQ(readBytes(store()), storeBytes(name, 1) + storeBytes("", 2));
}

TEST_F(Accounts, ANameBeginningWithTheVoidMarkIsRefused) {
  givenRegistry(storeBytes("ALPHA", 1));
  // A '!' as the first byte of a record means void, so a name starting with it would make a live
  // account look voided. BANG is accepted at the repeated question and becomes account 2.
  const RunResult create = run("C!BANG\nBANG\n");
  EXPECT_TRUE(create.anyScreenContains("NAME CAN NOT BEGIN WITH !-TRY AGAIN."));
  EXPECT_GE(create.bells, 1);
  // The mark matters in the first position alone: "!X" is refused, "ALPHA!" is stored.
  const RunResult rename = run("R1\n2!X\nALPHA!\n");
  EXPECT_TRUE(rename.anyScreenContains("NAME CAN NOT BEGIN WITH !-TRY AGAIN."));
  EXPECT_EQ(readBytes(store()), storeBytes("ALPHA!", 1) + storeBytes("BANG", 2));
}

TEST_F(Accounts, RenameRefusesLongAndEmptyNames) {
  givenRegistry(storeBytes("ALPHA", 1));
  // Three names answer one rename: 30 characters, an empty line, then OMEGA. Renaming refuses the
  // empty name that creation accepts, and each refusal has its own message.
  const RunResult r = run("R1\n2" + std::string(30, 'B') + "\n\nOMEGA\n");
  EXPECT_TRUE(r.anyScreenContains("LIMIT IS 29 CHARACTERS-TRY AGAIN."));
  EXPECT_TRUE(r.anyScreenContains("INPUT ERROR-TRY AGAIN"));
  EXPECT_GE(r.bells, 1);
  EXPECT_EQ(readBytes(store()), storeBytes("OMEGA", 1));
}

TEST_F(Accounts, LowerCaseMenuKeysCountAsCapitals) {
  givenRegistry(storeBytes("ALPHA", 1));
  for (const char key : {'c', 'w', 'r', 's', 'i'}) {
    // In ASCII a capital lies 32 below its small letter: 'c' is 99 and 'C' is 67.
    const char capital = static_cast<char>(key - 32);
    const RunResult lower = run(std::string(1, key));
    const RunResult upper = run(std::string(1, capital));
    EXPECT_EQ(lower.status, upper.status) << key;
    EXPECT_EQ(lower.lastScreen(), upper.lastScreen()) << key;
    EXPECT_EQ(lower.lastScreen().find("ENTRY ERROR"), std::string::npos) << key;
  }
}

TEST_F(Accounts, SReturnsToTheSystem) {
  const RunResult r = run("S");
  EXPECT_EQ(r.status, 0);
}

TEST_F(Accounts, AKeyOutsideTheMenuBeepsAndShowsTheMenuAgain) {
  const RunResult r = run("X");
  EXPECT_EQ(r.bells, 1);
  EXPECT_NE(r.lastScreen().find("ENTRY ERROR-TO TRY AGAIN PRESS ENTER?"), std::string::npos);
  // The error prompt takes a whole line, so "anything" is swallowed up to Enter and none of its
  // letters acts as a menu key.
  const RunResult again = run("Xanything\n");
  EXPECT_NE(again.lastScreen().find("INTRODUCTORY MENU"), std::string::npos);
}

TEST_F(Accounts, ListingAnEmptyRegistrySaysNoAccountsExist) {
  // The test writes no registry beforehand, so listing has to cope with a data root where no
  // account was ever created.
  const RunResult r = run("W");
  EXPECT_NE(r.lastScreen().find("        NO ACCOUNTS EXIST"), std::string::npos);
  EXPECT_NE(r.lastScreen().find("TO RETURN TO INTRODUCTORY MENU PRESS ENTER."), std::string::npos);
  const RunResult back = run("W\n");
  EXPECT_NE(back.lastScreen().find("INTRODUCTORY MENU"), std::string::npos);
}

TEST_F(Accounts, AnAccountNumberThatIsNoLiveAccountIsAskedAgain) {
  givenRegistry(storeBytes("ALPHA", 1) + voidedBytes(2) + storeBytes("GAMMA", 3));
  // These cover zero, a negative, a fraction, a number past the end, a voided record and very
  // large values. 65537 would turn into 1, a live account, if it were cut to 16 bits.
  for (const char* typed : {"0", "-1", "1.5", "4", "2", "1E9", "65537"}) {
    const RunResult r = run(std::string("W") + typed + "\n");
    const std::string& screen = r.lastScreen();
    EXPECT_NE(screen.find("           ACCOUNT DOES NOT EXIST - TRY AGAIN."), std::string::npos) << typed;
    EXPECT_EQ(r.bells, 1) << typed;
    // Asked again, and F1 with Enter leaves for the introductory menu.
    EXPECT_GT(screen.rfind("ENTER THE ACCOUNT NUMBER YOU WISH TO WORK WITH?"), screen.find("TRY AGAIN."))
        << typed;
    const RunResult left = run(std::string("W") + typed + "\n<F1>\n");
    EXPECT_NE(left.lastScreen().find("INTRODUCTORY MENU"), std::string::npos) << typed;
  }
}

TEST_F(Accounts, AnAccountNumberTypedAsTextIsAskedAgainAsANumber) {
  givenRegistry(storeBytes("ALPHA", 1));
  // ONE is refused by the number prompt itself, before any account is looked up; the 1 after it
  // then opens the account in the same run.
  const RunResult r = run("WONE\n1\n");
  EXPECT_TRUE(r.anyScreenContains("PLEASE ENTER A NUMBER"));
  EXPECT_NE(r.lastScreen().find("ACCOUNT MASTER MENU"), std::string::npos);
}

TEST_F(Accounts, RenameOrVoidOfANumberOutsideTheRegistryIsRefused) {
  givenRegistry(storeBytes("ALPHA", 1));
  // In the last case TEXT is turned down as no number, and 1.25 answers the repeated question.
  for (const char* typed : {"0", "-1", "1.5", "2", "TEXT\n1.25"}) {
    const RunResult r = run(std::string("R") + typed + "\n2");
    // This wording differs from the one for a voided record, which ends in a full stop and "PRESS
    // ENTER TO CONTINUE?". Here the number has no record at all.
    EXPECT_NE(r.lastScreen().find("ACCOUNT DOES NOT EXIST\nPRESS ENTER?"), std::string::npos) << typed;
    EXPECT_GE(r.bells, 1) << typed;
  }
  EXPECT_EQ(readBytes(store()), storeBytes("ALPHA", 1));
}

TEST_F(Accounts, ABadKeyOnTheRenameOrVoidScreenAsksForTheNumberAgain) {
  givenRegistry(storeBytes("ALPHA", 1));
  const RunResult r = run("R1\n9");
  EXPECT_EQ(r.bells, 1);
  EXPECT_NE(r.lastScreen().find("WHAT ACCOUNT NUMBER WILL HAVE A NAME CHANGE OR BE VOIDED?"), std::string::npos);
  // Choice 3 leaves the screen for the introductory menu and changes nothing, whereas the unknown
  // key 9 leads back to the number.
  const RunResult abort = run("R1\n3");
  EXPECT_NE(abort.lastScreen().find("INTRODUCTORY MENU"), std::string::npos);
}

// The refusal must still be readable when the question is asked again, not
// wiped by the redraw that asks it.
TEST_F(Accounts, ARefusedKeyOnTheRenameOrVoidScreenStaysInViewAboveTheQuestion) {
  givenRegistry(storeBytes("ALPHA", 1));
  const std::string question = "WHAT ACCOUNT NUMBER WILL HAVE A NAME CHANGE OR BE VOIDED?";
  // Enter, the space and Escape are refused like any other wrong key; none of them works as a way
  // out.
  for (const char* refused : {"9", "0", "x", " ", "\n", "<ESC>"}) {
    SCOPED_TRACE(refused);
    const RunResult r = run(std::string("R1\n") + refused);
    EXPECT_EQ(r.bells, 1);
    // The dumps end: first question, choice, question again, end of keys.
    ASSERT_GE(r.dumps.size(), 4u);
    const ScreenDump& first = r.dumps[r.dumps.size() - 4];
    const ScreenDump& again = r.dumps[r.dumps.size() - 2];
    // The number is read as a line and the choice as a single key, so this confirms that the dump
    // really shows the question and not the choice.
    ASSERT_EQ(again.wait, InputWait::Line);
    // Row 4 is empty at the first question, so the text found there later must come from the
    // refusal.
    EXPECT_EQ(RunResult::row(first.text, 4), "");
    EXPECT_EQ(RunResult::row(first.text, 5), question);
    EXPECT_EQ(RunResult::row(again.text, 4), "INPUT ERROR");
    EXPECT_EQ(RunResult::row(again.text, 5), question);
  }
  // Refused twice: the message is there each time the number is asked again.
  const RunResult twice = run("R1\n91\n9");
  // The keys give question, choice, question, choice, question and the end of keys. Counted from
  // the end, the repeated questions are therefore the fourth and second dumps.
  ASSERT_GE(twice.dumps.size(), 6u);
  EXPECT_EQ(RunResult::row(twice.dumps[twice.dumps.size() - 4].text, 4), "INPUT ERROR");
  EXPECT_EQ(RunResult::row(twice.dumps[twice.dumps.size() - 2].text, 4), "INPUT ERROR");
  EXPECT_EQ(RunResult::row(twice.dumps[twice.dumps.size() - 2].text, 5), question);
  EXPECT_EQ(twice.bells, 2);
}

TEST_F(Accounts, TheThousandthAccountIsRefused) {
  std::string bytes;
  for (int n = 1; n <= 999; ++n) bytes += storeBytes("A", n);
  fs::create_directories(root());
  writeBytes(store(), bytes);
  // The refusal comes straight after C, before a name is asked for. The records are written
  // without their directories, as a refused creation does not need them.
  const RunResult full = run("C");
  EXPECT_TRUE(full.anyScreenContains("NO MORE ACCOUNTS CAN BE CREATED"));
  // A voided record beyond 999 would share ACNT100's directory: not reused.
  writeBytes(store(), bytes + voidedBytes(1000));
  run("C");
  // The voided record 1000 is left as it was, so a voided record is reused for a new account only
  // within the first 999.
  EXPECT_EQ(readBytes(store()), bytes + voidedBytes(1000));
  EXPECT_FALSE(fs::exists(root() / "ACNT100"));
}

// Record 1000 of a longer registry would work in ACNT100, account 100's
// directory: it is no account, so it is neither opened nor voided.
TEST_F(Accounts, ARecordBeyondTheLastAccountNumberIsNoAccount) {
  std::string bytes;
  for (int n = 1; n <= 1000; ++n) bytes += storeBytes(n == 100 ? "HUNDRED" : "A", n);
  fs::create_directories(root() / "ACNT100");
  writeBytes(store(), bytes);
  writeBytes(root() / "ACNT100" / "S1", "KEEP");
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"W1000\n", "ACCOUNT DOES NOT EXIST - TRY AGAIN."},
      {"R1000\n1Y\n", "ACCOUNT DOES NOT EXIST\nPRESS ENTER?"},
      {"R1000\n2", "ACCOUNT DOES NOT EXIST\nPRESS ENTER?"},
  };
  for (const auto& c : cases) {
    const RunResult r = run(c.script);
    EXPECT_NE(r.lastScreen().find(c.message), std::string::npos) << c.script;
    EXPECT_EQ(readBytes(root() / "ACNT100" / "S1"), "KEEP") << c.script;
    EXPECT_EQ(readBytes(store()), bytes) << c.script;
  }
  const std::string list = run("W").lastScreen();
  // Record 999 must still be listed: the limit includes the last valid number and cuts off at
  // 1000.
  EXPECT_NE(list.find("│   999     A"), std::string::npos);
  EXPECT_EQ(list.find(" 1000 "), std::string::npos);
}

TEST_F(Accounts, ANewAccountNeverTakesOverFilesLeftInItsDirectory) {
  fs::create_directories(root() / "ACNT1");
  writeBytes(root() / "ACNT1" / "S1", "OLD");
  // Files already in the directory stop the creation right after C, before the name question, and
  // no record is written.
  const RunResult r = run("C");
  EXPECT_TRUE(r.anyScreenContains("DIRECTORY ACNT1 ALREADY HOLDS FILES - NO ACCOUNT WAS CREATED."));
  EXPECT_EQ(readBytes(store()), "");
  EXPECT_EQ(readBytes(root() / "ACNT1" / "S1"), "OLD");
  // An empty directory of that name is used as it is.
  fs::remove(root() / "ACNT1" / "S1");
  run("CNEW\n");
  EXPECT_EQ(readBytes(store()), storeBytes("NEW", 1));
}

// On a full disk the registry record cannot be written: the creation is
// told as a file error and leaves no directory of its own behind; an
// empty one that was there before stays.
TEST_F(Accounts, ACreationThatFailsOnAFullDiskLeavesNothingItMade) {
  for (const bool directoryBefore : {false, true}) {
    SCOPED_TRACE(directoryBefore ? "an empty ACNT2 was there" : "no ACNT2");
    // Both rounds share one temporary directory, so the root is cleared to keep an ACNT2 from one
    // round out of the next.
    fs::remove_all(root());
    givenRegistry(storeBytes("ALPHA", 1));
    if (directoryBefore) fs::create_directories(root() / "ACNT2");
    RunResult r;
    {
      // The full disk lasts for this block alone. It has to end before the next round, which
      // writes a new registry; the result is declared outside so that it outlives the block.
      const FullDisk full(32);
      r = run("CBETA\n");
    }
    EXPECT_TRUE(r.anyScreenContains("THE OPERATION WAS NOT COMPLETED"));
    EXPECT_EQ(readBytes(store()), storeBytes("ALPHA", 1));
    // The same check covers both rounds: a directory the failed creation made is gone, one that
    // was there before remains.
    EXPECT_EQ(fs::is_directory(root() / "ACNT2"), directoryBefore);
    EXPECT_TRUE(fs::is_directory(root() / "ACNT1"));
  }
}

TEST_F(Accounts, AF1DuringCreationWritesNothing) {
  // F1 comes in the middle of the name, so the typed HALF must be dropped and not stored when
  // Enter follows.
  const RunResult r = run("CHALF<F1>\n");
  EXPECT_NE(r.lastScreen().find("INTRODUCTORY MENU"), std::string::npos);
  EXPECT_EQ(readBytes(store()), "");
  EXPECT_FALSE(fs::exists(root() / "ACNT1"));
}

// On the rename-or-void screen F1 does nothing: the void goes on.
TEST_F(Accounts, F1DoesNothingOnTheRenameOrVoidScreen) {
  givenRegistry(storeBytes("ALPHA", 1));
  // F1 is pressed both at the choice and at the confirmation, and neither press disturbs the key
  // that follows it.
  const RunResult r = run("R1\n<F1>1<F1>Y\n");
  EXPECT_FALSE(fs::exists(root() / "ACNT1"));
  EXPECT_EQ(readBytes(store()), voidedBytes(1));
}

TEST_F(Accounts, F1ShowsTheIntroductoryMenuAgain) {
  const RunResult r = run("<F1>");
  EXPECT_NE(r.lastScreen().find("INTRODUCTORY MENU"), std::string::npos);
  EXPECT_EQ(r.bells, 0);
}

TEST_F(Accounts, APartialTrailingRecordNeverCountsAndIsOverwritten) {
  givenRegistry(storeBytes("ALPHA", 1) + "PARTIAL");
  // The file is 39 bytes long. Record 2 would need bytes 32 to 63, so the 7 bytes present do not
  // make an account.
  const RunResult open = run("W2\n");
  EXPECT_NE(open.lastScreen().find("ACCOUNT DOES NOT EXIST - TRY AGAIN."), std::string::npos);
  run("CBETA\n");
  // BETA starts at byte 32, over the partial bytes, and not at the end of the file; the registry
  // is then exactly 64 bytes.
  EXPECT_EQ(readBytes(store()), storeBytes("ALPHA", 1) + storeBytes("BETA", 2));
}

TEST_F(Accounts, ARegistryOfArbitraryBytesIsListedAndOpened) {
  std::string noise;
  // 64 bytes make two records. The formula yields the same bytes on each run, so a failure can be
  // repeated.
  for (int i = 0; i < 64; ++i) noise += static_cast<char>((i * 37 + 11) & 0xFF);
  noise[0] = '\x00';  // a zero byte is no void mark
  // Neither record starts with '!', so both count as live and the fixture makes ACNT1 and ACNT2.
  // Without ACNT2, opening account 2 below would fail.
  noise[32] = '\xFF';
  givenRegistry(noise);
  const RunResult list = run("W");
  EXPECT_NE(list.lastScreen().find("LISTING OF ACCOUNT NUMBERS"), std::string::npos);
  const RunResult open = run("W2\n");
  EXPECT_NE(open.lastScreen().find("ACCOUNT MASTER MENU"), std::string::npos);
  // Listing and opening must leave the registry untouched, whatever bytes it holds.
  EXPECT_EQ(readBytes(store()), noise);
}

TEST_F(Accounts, AMissingAccountDirectoryIsReportedOnOpening) {
  givenRegistry(storeBytes("ALPHA", 1));
  // The record stays live while its directory is gone, so the number is accepted and the failure
  // comes from the directory alone.
  fs::remove(root() / "ACNT1");
  const RunResult r = run("W1\n");
  EXPECT_NE(r.lastScreen().find("THE DIRECTORY ACNT1 OF THIS ACCOUNT IS MISSING -\nTHE ACCOUNT CAN NOT BE OPENED.\n"), std::string::npos);
  EXPECT_EQ(r.bells, 1);
  const RunResult back = run("W1\n\n");
  EXPECT_NE(back.lastScreen().find("INTRODUCTORY MENU"), std::string::npos);
}

TEST_F(Accounts, LoanplanIsStartedFromTheDataRootWhenExecutable) {
  fs::create_directories(root());
  const fs::path program = root() / "LOANPLAN";
  writeBytes(program, "#!/bin/sh\n");
  fs::permissions(program, fs::perms::owner_all);
  // The context form is used here because the test needs the ProgramEnd that runKavelto returns.
  // The program to start comes back as a path in execAfter, with status 0.
  runWithContext(root(), keys("I"), [&](Context& ctx) {
    const ProgramEnd end = runKavelto(ctx);
    EXPECT_EQ(end.status, 0);
    ASSERT_TRUE(end.execAfter.has_value());
    EXPECT_EQ(*end.execAfter, program);
  });
}

TEST_F(Accounts, AMissingOrNonExecutableLoanplanIsReported) {
  fs::create_directories(root());
  const RunResult missing = run("I");
  EXPECT_NE(missing.lastScreen().find("THE PROGRAM LOANPLAN IS NOT IN THE DATA DIRECTORY"), std::string::npos);
  writeBytes(root() / "LOANPLAN", "data");
  // The file exists now but lacks execute permission, and it gets the same message as a missing
  // one.
  fs::permissions(root() / "LOANPLAN", fs::perms::owner_read | fs::perms::owner_write);
  const RunResult plain = run("I\n");
  EXPECT_TRUE(plain.anyScreenContains("THE PROGRAM LOANPLAN IS NOT IN THE DATA DIRECTORY"));
  EXPECT_NE(plain.lastScreen().find("INTRODUCTORY MENU"), std::string::npos);
}

TEST_F(Accounts, ScreensMatchTheirGoldenCopies) {
  expectGolden("introductory_menu", run("").lastScreen());
  // The data puts a short name, a voided gap and a name of the full 29 characters into one list,
  // so the golden copy also fixes the column widths.
  givenRegistry(storeBytes("SMITH FAMILY", 1) + voidedBytes(2) + storeBytes(std::string(29, 'N'), 3));
  expectGolden("account_list", run("W").lastScreen());
}

}  // namespace
}  // namespace kav::testing
