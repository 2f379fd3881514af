// `kavelto export` as a command: its options, every way an account can
// fail to export (a message, status 1, nothing written anywhere), and a
// data root that is left exactly as it was, whatever happens.
#include "export/export_command.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "export/account_snapshot.h"
#include "export/csv_export.h"
#include "export/journal_export.h"
#include "tests/export/export_fixture.h"
#include "tests/export/export_scenario.h"
#include "tests/support/command_run.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

using testing::CommandRun;

// Runs the command function inside the test process, with only the words that would follow
// "export". Status, standard output and standard error come back apart, so a test can demand that
// a refusal leaves standard output empty.
CommandRun runExport(const std::vector<std::string>& args) { return testing::runCommand(runExportCommand, args); }

// A small account: S1 with one purchase, on the portfolio at 12.
void writeSmallAccount(const fs::path& root) {
  // One name in the registry makes this account 1, with its files in ACNT1. Account 2 therefore
  // does not exist, which the refusal cases below rely on.
  testing::writeRegistry(root, {"SMALL"});
  // One purchase gives XS1 a single 46-byte record, so one byte added to it makes the 47 bytes
  // that the damaged-file case expects. The CSV rows expected further down repeat these figures.
  testing::writeInvestment(root / "ACNT1", "S1", "ACME", 'N', {{"01/25/83", "100", "10", "5", ""}});
  // This entry names S1, so a missing or empty header S1 is an error and not just an investment
  // less. Its price of 12 comes out as the "P" line of the journal in ThroughTheProgram.
  testing::writeAccountPortfolio(root / "ACNT1", {PortfolioRecord{"ACME", 100, 1000, 12, 12, InvestmentType::Stock, "S1  ", "3"}});
}

// Moves `place` of the data root to a directory beside it and leaves a
// link to it in its place.
void linkOutside(const fs::path& root, const std::string& place) {
  // The directory lies beside the root, on the same file system, so the rename below can move a
  // file or a whole directory. Only the last part of the place is kept: ACNT1/S1 ends up as
  // outside/S1.
  const fs::path outside = root.parent_path() / "outside";
  fs::create_directories(outside);
  const fs::path target = outside / fs::path(place).filename();
  // The move has to come first, because the link takes the name that the move frees. The link's
  // target would be resolved from the link's own directory if it were relative, so the root must
  // be an absolute path.
  fs::rename(root / place, target);
  fs::create_symlink(target, root / place);
}

TEST(ExportCommand, OptionsThatAreRefused) {
  // These are faults of the command line itself, so no data root is prepared or named. The test
  // checks the form that the messages share; EachRefusalSaysWhatIsWrong checks the words.
  const std::vector<std::vector<std::string>> kRefused = {
      {},                                                   // no account, no format
      {"--account", "1"},                                   // no format
      {"--format", "journal"},                              // no account
      {"--account", "1", "--format", "xml"},                // no such format
      {"--account", "one", "--format", "csv"},              // not a number
      {"--account", "-1", "--format", "csv"},
      {"--account", "1.5", "--format", "csv"},
      {"--account", "1", "--format"},                       // no value
      {"--account=1", "--format=csv", "--output="},         // no file
      {"--account", "1", "--format", "csv", "--today", "2026-01-02"},
      {"--account", "1", "--format", "csv", "--printer", "x"},  // not an option of the export
      {"--account", "1", "--format", "csv", "extra"},
  };
  for (const auto& args : kRefused) {
    std::string line;
    // Joined only to tell in a failure message which command line was at fault.
    for (const auto& a : args) line += a + " ";
    const CommandRun run = runExport(args);
    EXPECT_EQ(run.status, 1) << line;
    EXPECT_EQ(run.out, "") << line;
    // One line saying what is wrong, and where to read more.
    EXPECT_EQ(run.err.find("kavelto export: "), 0u) << line;
    // The first line break must be the last character, which makes the message exactly one line.
    // Empty text would pass here, since both sides would be npos, so the check of the prefix
    // before it is needed too.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_TRUE(run.err.ends_with("; try kavelto export --help\n")) << run.err;
  }
  // Help that was asked for is a success: it goes to standard output with status 0, while a
  // refusal goes to standard error with status 1.
  const CommandRun help = runExport({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, exportUsageText());
  EXPECT_EQ(help.err, "");
}

// What each refused command line says, word for word.
TEST(ExportCommand, EachRefusalSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Some entries have two faults or a doubtful word and so fix the order and manner of reading.
  // With no words at all the account is asked for first; "--bogus" is refused before the "--help"
  // after it is reached; and the word after "--format" is taken as its value even if it looks like
  // an option. "1234567" is refused as no account number, whereas 1000 in
  // AccountsThatCannotBeExported is read as a number and then not found.
  const std::vector<Case> kCases = {
      {{}, "--account is needed"},
      {{"--account", "1"}, "--format is needed"},
      {{"--format", "csv"}, "--account is needed"},
      {{"--account", "1", "--format", "xml"}, "--format is journal or csv, not \"xml\""},
      {{"--account=1", "--format="}, "--format is journal or csv, not \"\""},
      {{"--account", "1", "--format", "--output"}, "--format is journal or csv, not \"--output\""},
      {{"--account", "one", "--format", "csv"}, "--account takes an account number, not \"one\""},
      {{"--account=", "--format", "csv"}, "--account takes an account number, not \"\""},
      {{"--account", "1234567", "--format", "csv"}, "--account takes an account number, not \"1234567\""},
      {{"--account", "1", "--format"}, "--format needs a value"},
      {{"--account=1", "--format=csv", "--output="}, "--output needs a file name"},
      {{"--data-root=", "--account", "1", "--format", "csv"}, "--data-root needs a directory"},
      {{"--account", "1", "--format", "csv", "--today", "2026-01-02"}, "--today takes a date as MM-DD-YYYY"},
      {{"--account", "1", "--format", "csv", "--today="}, "--today takes a date as MM-DD-YYYY"},
      {{"--account", "1", "--format", "csv", "--printer", "x"}, "unknown option: --printer"},
      {{"--account", "1", "--format", "csv", "--printer=x"}, "unknown option: --printer=x"},
      {{"--help=yes"}, "unknown option: --help=yes"},
      {{"--bogus", "--help"}, "unknown option: --bogus"},
      {{"--account", "1", "--format", "csv", "extra"}, "unknown option: extra"},
  };
  for (const Case& c : kCases) {
    const CommandRun run = runExport(c.args);
    EXPECT_EQ(run.status, 1) << c.says;
    // The whole text is compared, so a second message or a changed ending fails as well.
    EXPECT_EQ(run.err, "kavelto export: " + c.says + "; try kavelto export --help\n");
  }
  // Help is shown for the first word that asks for it, whatever follows.
  EXPECT_EQ(runExport({"--account", "1", "-h", "--bogus"}).out, exportUsageText());
}

TEST(ExportCommand, WritesTheWholeTextToStandardOutputOrTheFile) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::makeExportScenario(root);
  // Taken before the first export reads the root, and compared after both runs, so a change made
  // by either of them shows.
  const auto before = testing::treeState(root);
  // The expected text comes from the same functions the export is built on, so this test is about
  // delivering the text whole, not about its content. The fixed date, given to the command as
  // --today, keeps the journal from depending on the day of the run.
  const std::string journal = journalText(readAccountSnapshot(root, 1), "01-02-2026");

  // This run gives each option and its value as separate words; the run to a file below joins most
  // of them with "=". Both spellings are covered that way.
  const CommandRun toOutput =
      runExport({"--data-root", root.string(), "--account", "1", "--format", "journal", "--today", "01-02-2026"});
  EXPECT_EQ(toOutput.status, 0) << toOutput.err;
  EXPECT_EQ(toOutput.err, "");
  EXPECT_EQ(toOutput.out, journal);

  // The output gets a directory of its own, outside the root, so that counting its entries
  // afterwards finds anything left beside the file.
  const fs::path file = dir / "out" / "account.csv";
  fs::create_directories(file.parent_path());
  writeBytes(file, "an older export that is replaced whole");
  const CommandRun toFile =
      runExport({"--data-root=" + root.string(), "--account=1", "--format=csv", "--output", file.string()});
  EXPECT_EQ(toFile.status, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(readBytes(file), csvText(readAccountSnapshot(root, 1)));
  // Nothing but the file itself is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);

  EXPECT_EQ(testing::treeState(root), before);
}

TEST(ExportCommand, AccountsThatCannotBeExported) {
  // Each case prepares a root that does not exist when it is called; "no data root" leaves it so.
  // The message is a fragment to be found in standard error, not the whole line.
  const struct {
    const char* what;
    std::function<void(const fs::path& root)> prepare;
    std::string account;
    const char* message;
  } kCases[] = {
      {"no data root", [](const fs::path&) {}, "1", "does not exist"},
      {"no registry", [](const fs::path& root) { fs::create_directories(root); }, "1",
       "(it has no registry STORE)"},
      {"an account beyond the registry", writeSmallAccount, "2", "account 2 does not exist"},
      {"account 0", writeSmallAccount, "0", "account 0 does not exist"},
      {"an account beyond 999", writeSmallAccount, "1000", "account 1000 does not exist"},
      {"a voided account",
       [](const fs::path& root) { testing::writeRegistry(root, {"LIVE", "!" + std::string(28, ' ')}); }, "2",
       "account 2 is voided"},
      {"no account directory",
       [](const fs::path& root) {
         // Like most cases, this starts from an account that exports without error and breaks one
         // thing, so the refusal can be put down to that one change.
         writeSmallAccount(root);
         fs::remove_all(root / "ACNT1");
       },
       "1", "the directory ACNT1 of account 1 is missing"},
      {"a missing data file",
       [](const fs::path& root) {
         writeSmallAccount(root);
         fs::remove(root / "ACNT1" / "XS1");
       },
       "1", "the data file XS1 of investment S1 is missing"},
      {"a data file of part records",
       [](const fs::path& root) {
         writeSmallAccount(root);
         writeBytes(root / "ACNT1" / "XS1", readBytes(root / "ACNT1" / "XS1") + "X");
       },
       "1", "the data file XS1 is damaged: its 47 bytes are not a whole number of 46-byte records"},
      {"a short header",
       [](const fs::path& root) {
         writeSmallAccount(root);
         writeBytes(root / "ACNT1" / "S1", "ACME");
       },
       "1", "the header file S1 is damaged: it is 4 bytes long, not 197"},
      {"a header record of zero bytes",
       [](const fs::path& root) {
         writeSmallAccount(root);
         // The record has its full 197 bytes, so it passes the check of the length that stops the
         // case before it and is refused for its missing name.
         writeBytes(root / "ACNT1" / "S1", std::string(197, '\0'));
       },
       "1", "the header file S1 is damaged: its record has no issue name"},
      {"a damaged portfolio",
       [](const fs::path& root) {
         writeSmallAccount(root);
         writeBytes(root / "ACNT1" / "ABC", std::string(50, ' '));
       },
       "1", "the portfolio file ABC is damaged"},
      // The export reads with the program's rule: a link in the data root
      // is never followed, whatever it leads to.
      {"the registry a link",
       [](const fs::path& root) {
         writeSmallAccount(root);
         // The registry is still whole and can be read through the link, so only the link itself
         // can be the reason for the refusal. The same holds for the other places moved outside
         // below.
         linkOutside(root, "STORE");
       },
       "1", "the registry STORE is a symbolic link, which is never followed"},
      {"the account directory a link",
       [](const fs::path& root) {
         writeSmallAccount(root);
         linkOutside(root, "ACNT1");
       },
       "1", "the directory ACNT1 of account 1 is a symbolic link, which is never followed"},
      {"a header a link",
       [](const fs::path& root) {
         writeSmallAccount(root);
         linkOutside(root, "ACNT1/S1");
       },
       "1", "the header file S1 is a symbolic link, which is never followed"},
      {"a data file a link",
       [](const fs::path& root) {
         writeSmallAccount(root);
         linkOutside(root, "ACNT1/XS1");
       },
       "1", "the data file XS1 is a symbolic link, which is never followed"},
      {"the portfolio a link",
       [](const fs::path& root) {
         writeSmallAccount(root);
         linkOutside(root, "ACNT1/ABC");
       },
       "1", "the portfolio file ABC is a symbolic link, which is never followed"},
      {"a dangling link in a header's place",
       [](const fs::path& root) {
         writeSmallAccount(root);
         // Nothing is ever created at "nowhere", and B4 is not on the portfolio. The link is
         // reported all the same, rather than taken for an investment that is not there.
         fs::create_symlink(root.parent_path() / "nowhere", root / "ACNT1" / "B4");
       },
       "1", "the header file B4 is a symbolic link, which is never followed"},
      // An investment the portfolio holds is part of the account: without
      // its header the account is damaged, not smaller.
      {"the header of an investment on the portfolio missing",
       [](const fs::path& root) {
         writeSmallAccount(root);
         fs::remove(root / "ACNT1" / "S1");
       },
       "1", "the header file S1 of an investment on the portfolio is missing"},
      {"the header of an investment on the portfolio empty",
       [](const fs::path& root) {
         writeSmallAccount(root);
         // Being on the portfolio decides this: an empty header S2 that no portfolio entry names
         // is passed over in the test of file name case below.
         writeBytes(root / "ACNT1" / "S1", "");
       },
       "1", "the header file S1 of an investment on the portfolio is empty"},
      {"the header of an investment on the portfolio a directory",
       [](const fs::path& root) {
         writeSmallAccount(root);
         // The file has to go first, as a directory cannot be created under a name that a file
         // still holds.
         fs::remove(root / "ACNT1" / "S1");
         fs::create_directory(root / "ACNT1" / "S1");
       },
       "1", "the header file S1 of an investment on the portfolio is damaged: it is a directory"},
      {"a date that is no day",
       [](const fs::path& root) {
         testing::writeRegistry(root, {"SMALL"});
         testing::writeInvestment(root / "ACNT1", "B2", "BOND", 'N', {{"13/45/99", "1", "1", "", ""}});
       },
       "1", "record 1 of XB2 has the date 13/45/99, which is no day of the calendar"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path root = dir / "VORUR";
    c.prepare(root);
    // Remembered because one case has no root at all. There is no tree to record then, and the
    // check at the end is that the export did not create one.
    const bool rootExists = fs::exists(root);
    const auto before = rootExists ? testing::treeState(root) : std::map<std::string, std::string>{};
    const fs::path file = dir / "export.journal";
    // An output file from before must survive a failed export, so it may not be emptied or
    // replaced until the account has been read without error.
    writeBytes(file, "OLD");
    // Four runs share one prepared root: two formats, each to standard output and to a file. A run
    // that changed the root would spoil those after it, and the comparison at the end would show
    // it.
    for (const std::string format : {"journal", "csv"})
      for (const bool toFile : {false, true}) {
        SCOPED_TRACE(format + (toFile ? " to a file" : " to standard output"));
        std::vector<std::string> args = {"--data-root", root.string(), "--account", c.account, "--format", format};
        if (toFile) args.insert(args.end(), {"--output", file.string()});
        const CommandRun run = runExport(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The command line is in order here and the account is at fault, so the usage text would
        // only hide the message.
        EXPECT_EQ(run.err.find("Usage:"), std::string::npos) << run.err;
      }
    EXPECT_EQ(readBytes(file), "OLD");
    EXPECT_EQ(fs::exists(root), rootExists);
    if (rootExists) {
      EXPECT_EQ(testing::treeState(root), before);
    }
  }
}

TEST(ExportCommand, AnOutputThatCannotBeWrittenLeavesNothing) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  writeSmallAccount(root);
  const auto before = testing::treeState(root);
  // The paths in the root cover a new file, an existing one that would be overwritten, and a
  // detour. The last climbs from ACNT1 through VORUR to the temporary directory and comes back
  // down to STORE, so comparing the beginnings of the paths as written would not be enough to
  // judge it.
  const struct {
    fs::path output;
    const char* message;
  } kCases[] = {
      {dir / "no such directory" / "x.csv", "cannot write"},
      {dir.path(), "cannot write"},  // a directory
      {root / "EXPORT.CSV", "lies in the data root"},
      {root / "ACNT1" / "ABC", "lies in the data root"},
      {root / "ACNT1" / ".." / ".." / "VORUR" / "STORE", "lies in the data root"},
  };
  for (const auto& c : kCases) {
    const CommandRun run =
        runExport({"--data-root", root.string(), "--account", "1", "--format", "csv", "--output", c.output.string()});
    EXPECT_EQ(run.status, 1) << c.output;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // ABC and STORE were named as outputs, so this also shows that neither was touched before the
  // refusal.
  EXPECT_EQ(testing::treeState(root), before);
  // Only the data root is in the temporary directory: no part file is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A FIFO or a character device is written as it stands, never replaced by
// a file; a link is refused and neither it nor its target changes.
TEST(ExportCommand, AnOutputThatIsNoRegularFile) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  writeSmallAccount(root);
  const std::string csv = csvText(readAccountSnapshot(root, 1));
  auto exportTo = [&](const fs::path& output) {
    return runExport({"--data-root", root.string(), "--account", "1", "--format", "csv", "--output", output.string()});
  };

  const fs::path fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string piped;
  // The reader needs its own thread, started before the export: opening a FIFO for writing
  // normally waits until someone opens it for reading, and the other way round. On one thread the
  // two would wait for each other forever.
  std::thread reader([&] { piped = readBytes(fifo); });
  const CommandRun toFifo = exportTo(fifo);
  // An export that never opened the FIFO must not leave the reader waiting.
  if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
  // The text read is shared with the reader thread without a lock, so it may be looked at only
  // after this join.
  reader.join();
  EXPECT_EQ(toFifo.status, 0) << toFifo.err;
  EXPECT_EQ(piped, csv);
  // symlink_status looks at the entry itself without following a link, so a regular file or a link
  // put in place of the FIFO would be noticed.
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));

  const CommandRun toDevice = exportTo("/dev/null");
  EXPECT_EQ(toDevice.status, 0) << toDevice.err;
  EXPECT_TRUE(fs::is_character_file(fs::symlink_status("/dev/null")));

  // The target is an ordinary file that could be written, so the refusal can only be due to the
  // link that leads to it.
  const fs::path target = dir / "elsewhere.csv";
  writeBytes(target, "KEPT");
  const fs::path link = dir / "link.csv";
  fs::create_symlink(target, link);
  const CommandRun toLink = exportTo(link);
  EXPECT_EQ(toLink.status, 1);
  EXPECT_NE(toLink.err.find("the output file " + link.string() + " is a symbolic link, which is never followed"),
            std::string::npos)
      << toLink.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readBytes(target), "KEPT");

  // Nothing else was left beside them: no part file.
  std::set<std::string> names;
  // Names are collected instead of counted, so a failure shows which file was left over. A set
  // also makes the order in which the directory is listed irrelevant.
  for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"VORUR", "pipe", "elsewhere.csv", "link.csv"}));
}

TEST(ExportCommand, FilesAreFoundWhateverTheirCaseAndEmptyHeadersAreNoInvestment) {
  TempDir dir;
  const fs::path root = dir / "vorur";
  // The account is written under its usual names and renamed afterwards. The files in ACNT1 are
  // renamed before the directory, because their old paths no longer exist once it has become
  // acnt1.
  writeSmallAccount(root);
  // A data root copied from a disk that ignores case.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {"ACNT1/S1", "ACNT1/s1"}, {"ACNT1/XS1", "ACNT1/xs1"}, {"ACNT1/ABC", "ACNT1/abc"}, {"ACNT1", "acnt1"},
           {"STORE", "store"}})
    fs::rename(root / from, root / to);
  // What a creation interrupted before its header was written leaves.
  writeBytes(root / "acnt1" / "S2", "");
  // Taken after the renames and the empty S2, so it describes the root just as the export finds
  // it.
  const auto before = testing::treeState(root);
  // The output must have S1's row and nothing for S2. The names in it stay in capitals although
  // the files are now in small letters.
  const CommandRun run = runExport({"--data-root", root.string(), "--account", "1", "--format", "csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "file,issue,date,kind,units,price,commission,earnings,record\r\n"
            "S1,ACME,1983-01-25,buy,100,10,5,0,1\r\n");
  EXPECT_EQ(testing::treeState(root), before);
}

// The data root itself may be a link, followed once, as for the program;
// only links inside it are refused.
TEST(ExportCommand, ADataRootGivenThroughALink) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  writeSmallAccount(root);
  // The link lies beside the root, not in it, so it is the root path as given that is a link,
  // while everything below it is made of real files and directories.
  fs::create_directory_symlink(root, dir / "LINKED");
  const CommandRun run = runExport({"--data-root", (dir / "LINKED").string(), "--account", "1", "--format", "csv"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The expected text is read through the real path, so the way the root was reached may not show
  // in the output.
  EXPECT_EQ(run.out, csvText(readAccountSnapshot(root, 1)));
}

TEST(ExportCommand, ThroughTheProgram) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  writeSmallAccount(root);
  const fs::path out = dir / "out.journal";
  // This test runs the built program through the shell, so it also covers the way from the
  // program's first word to the export. The quotes keep a path with blanks in one piece, and the
  // blank at the end lets options be appended.
  const std::string base = std::string(KAVELTO_BINARY) + " export --data-root '" + root.string() + "' ";
  EXPECT_EQ(std::system((base + "--account 1 --format journal --today 01-02-2026 > '" + out.string() + "'").c_str()), 0);
  EXPECT_EQ(readBytes(out), journalText(readAccountSnapshot(root, 1), "01-02-2026"));
  // The price is the 12 from the portfolio entry, and the date is the one given as 01-02-2026,
  // written year first.
  EXPECT_NE(readBytes(out).find("P 2026-01-02 \"S1\" $12.00\n"), std::string::npos);
  // std::system returns a wait status, not the exit status itself, so it has to be unpacked:
  // WEXITSTATUS means something only if WIFEXITED holds. A program ended by a signal thus does not
  // pass for a refusal.
  const int refused = std::system((base + "--account 7 --format journal >/dev/null 2>&1").c_str());
  EXPECT_TRUE(WIFEXITED(refused));
  EXPECT_EQ(WEXITSTATUS(refused), 1);
  const fs::path help = dir / "help.txt";
  // The program's own help, asked for without the word "export", must point to the help of the
  // export.
  EXPECT_EQ(std::system((std::string(KAVELTO_BINARY) + " --help > '" + help.string() + "'").c_str()), 0);
  EXPECT_NE(readBytes(help).find("kavelto export --help"), std::string::npos);
}

}  // namespace
}  // namespace kav
