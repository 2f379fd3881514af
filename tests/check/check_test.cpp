// `kavelto check`: silent with status 0 on a clean realistic data root, and
// one FILE:RECORD line for each kind of damage, each in its own copy of
// that root. Nothing in the data root is ever changed.
#include "check/check_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "check/data_root_check.h"
#include "core/investment_files.h"
#include "core/store_record.h"
#include "portfolio/portfolio_file.h"
#include "tests/support/command_run.h"
#include "tests/support/realistic_data_root.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

using testing::CommandRun;

// The check command takes just the arguments and two streams, so it goes to runCommand directly,
// with no lock callback to supply.
CommandRun check(const std::vector<std::string>& args) { return testing::runCommand(runCheckCommand, args); }

// Writes `bytes` over field `field` of record n (from 1), padded with
// blanks to the field's width, at the offsets of the layout.
void patch(const fs::path& file, int recordLength, long n, const Field& field, std::string bytes) {
  std::string data = readBytes(file);
  // Pads a short value and cuts a long one, so the replacement is exactly one field wide: "20" for
  // an 11-byte amount becomes "20" and nine blanks.
  bytes.resize(static_cast<std::size_t>(field.width), ' ');
  // Records count from 1, hence n - 1: the date of record 2 in a file of 46-byte records, at
  // offset 0 in its record, starts at byte 46. As many bytes are replaced as are put in, so the
  // file keeps its length and no patch also sets off the cut-short finding. A position past the
  // end throws.
  data.replace(static_cast<std::size_t>((n - 1) * recordLength + field.offset), bytes.size(), bytes);
  writeBytes(file, data);
}

// Adds fewer bytes than a record needs in the rows below, which is how they make a file that is
// cut short.
void append(const fs::path& file, const std::string& bytes) { writeBytes(file, readBytes(file) + bytes); }

TEST(Check, ACleanDataRootPrintsNothing) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  const auto before = testing::snapshotTree(root);
  // The same root is checked whole and then for account 3 alone; both must be silent, so one pass
  // cannot hide behind the other.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--data-root", root.string()}, {"--data-root", root.string(), "--account", "3"}}) {
    const CommandRun r = check(args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
  EXPECT_EQ(testing::snapshotTree(root), before);
}

struct Damage {
  const char* what;
  // Gets a freshly written root each time and may change whatever it likes below it.
  std::function<void(const fs::path& root)> damage;
  std::vector<std::string> lines;  // every line the check must print
};

// The expected lines depend on what writeRealisticDataRoot writes, so changing that data means
// changing them too. The record named for a cut file is the incomplete one: STORE has 3 whole
// records of 32 bytes, 96 in all, and 5 more make 101, so the piece is record 4. Likewise 105
// bytes of LIABIL are 2 records of 51 and 3 bytes over, hence record 3.
std::vector<Damage> damages() {
  namespace t = transaction_layout;
  namespace p = portfolio_layout;
  // Record 0 in a line means the file or directory as a whole. One damage can have a second
  // effect: without XS3 the portfolio record of S3 is stale as well, as there are no transactions
  // left to add up, so that row expects two lines. The stale row changes an amount from 10 to 20;
  // at 332.5 for 10 the price is 33.25, and 20 times that gives the 665 expected.
  return {
      {"the registry cut short", [](const fs::path& r) { append(r / "STORE", "12345"); },
       {"STORE:4: the file is cut short: its 101 bytes are not a whole number of 32-byte records"}},
      {"a data file cut short", [](const fs::path& r) { append(r / "ACNT1" / "XS3", "04/04/91  "); },
       {"ACNT1/XS3:2: the file is cut short: its 56 bytes are not a whole number of 46-byte records"}},
      {"a portfolio cut short", [](const fs::path& r) { append(r / "ACNT3" / "ABC", "X"); },
       {"ACNT3/ABC:2: the file is cut short: its 104 bytes are not a whole number of 103-byte records"}},
      {"liabilities cut short", [](const fs::path& r) { append(r / "ACNT1" / "LIABIL", "CAR"); },
       {"ACNT1/LIABIL:3: the file is cut short: its 105 bytes are not a whole number of 51-byte records"}},
      {"a number taken without a header", [](const fs::path& r) { writeBytes(r / "ACNT1" / "SNM", "1   3 4 "); },
       {"ACNT1/SNM:4: number 4 is taken, but there is no header file S4"}},
      {"a header without its number", [](const fs::path& r) { writeBytes(r / "ACNT1" / "SNM", "1     "); },
       {"ACNT1/S3:0: its number 3 is not taken in SNM, so it can be given out again"}},
      {"a registry record that is no number", [](const fs::path& r) { writeBytes(r / "ACNT1" / "SNM", "1 x 3 "); },
       {"ACNT1/SNM:2: holds \"x\", which is not the number 2"}},
      {"a header without its data file", [](const fs::path& r) { fs::remove(r / "ACNT1" / "XS3"); },
       {"ACNT1/S3:0: its data file XS3 is missing",
        "ACNT1/ABC:6: S3 is stale: holdings 10 and net invested 332.5 are recorded, its transactions give 0 and 0 "
        "(re-recording it mends this)"}},
      {"a data file without its header", [](const fs::path& r) { writeBytes(r / "ACNT1" / "XS7", ""); },
       {"ACNT1/XS7:0: no header file S7 goes with it"}},
      {"an account without its directory", [](const fs::path& r) { fs::remove_all(r / "ACNT3"); },
       {"STORE:3: account 3 has no directory ACNT3"}},
      {"a voided account with a directory", [](const fs::path& r) { fs::create_directory(r / "ACNT2"); },
       {"STORE:2: account 2 is voided, but its directory ACNT2 is still there"}},
      {"a directory of no account", [](const fs::path& r) { fs::create_directory(r / "ACNT4"); },
       {"ACNT4:0: there is no account 4 in STORE"}},
      {"a number field that differs",
       [](const fs::path& r) { patch(r / "STORE", 32, 3, store::accountNumberField, std::string("\x07\x00 ", 3)); },
       {"STORE:3: the number field holds 7, not 3"}},
      {"a date that is no day",
       [](const fs::path& r) { patch(r / "ACNT1" / "XS1", t::kLength, 2, t::date, "02/30/84"); },
       {"ACNT1/XS1:2: the date \"02/30/84\" is no day of the calendar"}},
      {"a date that does not decode",
       [](const fs::path& r) { patch(r / "ACNT1" / "XS1", t::kLength, 1, t::date, "1a/25/83"); },
       {"ACNT1/XS1:1: the date \"1a/25/83\" is no day of the calendar"}},
      {"a number that does not decode",
       [](const fs::path& r) { patch(r / "ACNT1" / "XB1", t::kLength, 1, t::unitPrice, "950x"); },
       {"ACNT1/XB1:1: the unit price \"950x\" is no number (it reads as 950)"}},
      {"a portfolio record of no investment",
       [](const fs::path& r) { patch(r / "ACNT3" / "ABC", p::kLength, 1, p::fileName, "S9"); },
       {"ACNT3/ABC:1: it names \"S9\", which is no investment of the account"}},
      {"a type code of another type",
       [](const fs::path& r) {
         // The explicit length is needed because the bytes include zeros: built from the literal
         // alone the string would end at the first one, and patch would fill the field with
         // blanks. The registry row that patches the account number passes its length for the same
         // reason. The result is read as type code 66, the letter B, while the record names S1.
         patch(r / "ACNT3" / "ABC", p::kLength, 1, p::fileLetterCode, std::string("\x00\x00\x04\x87", 4));
       },
       {"ACNT3/ABC:1: the type code 66 is not that of the file name \"S1\""}},
      {"a stale portfolio record",
       [](const fs::path& r) { patch(r / "ACNT1" / "XS3", t::kLength, 1, t::amount, "20"); },
       {"ACNT1/ABC:6: S3 is stale: holdings 10 and net invested 332.5 are recorded, its transactions give 20 and 665 "
        "(re-recording it mends this)"}},
      {"a link in the place of a file",
       [](const fs::path& r) {
         // The old file must go first, because create_symlink fails when the name is already in
         // use.
         fs::remove(r / "ACNT1" / "ASSETS");
         // The link leads to an existing portfolio file, so it is not reported for dangling; being
         // a link is enough.
         fs::create_symlink(r / "ACNT3" / "ABC", r / "ACNT1" / "ASSETS");
       },
       {"ACNT1/ASSETS:0: a link, which the program refuses to use"}},
  };
}

TEST(Check, EachKindOfDamageIsOneLineAndStatusOne) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.what);
    // Made anew for each damage, so one kind never adds its lines to the next.
    TempDir dir;
    const fs::path root = dir / "VORUR";
    testing::writeRealisticDataRoot(root);
    d.damage(root);
    // Taken after the damage and before the check, so the comparison below shows what the check
    // did and not what the damage did.
    const auto before = testing::snapshotTree(root);
    const CommandRun r = check({"--data-root", root.string()});
    // The whole output is compared, so an additional line, a missing one or a different order
    // fails, not just a wrong text.
    std::string expected;
    for (const std::string& line : d.lines) expected += line + "\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, 1);
    // Findings go to standard output even though the status is 1; standard error stays empty
    // because the check itself ran.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(testing::snapshotTree(root), before);  // read, never written
  }
}

TEST(Check, OneAccountLeavesTheOthersAlone) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  // One byte too many in account 1 must not reach the result for account 3, while asking for
  // account 1 still finds it.
  append(root / "ACNT1" / "XS3", "X");
  EXPECT_EQ(check({"--data-root", root.string(), "--account", "3"}).status, 0);
  EXPECT_EQ(check({"--data-root", root.string(), "--account", "1"}).status, 1);
  for (const char* account : {"2", "4"}) {  // voided, and beyond the registry
    const CommandRun r = check({"--data-root", root.string(), "--account", account});
    EXPECT_EQ(r.status, 1);
    // An account that cannot be checked is an error and not a finding: the status is also 1, but
    // the message goes to standard error and standard output stays empty.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("kavelto check: account " + std::string(account)), std::string::npos) << r.err;
  }
}

TEST(Check, OptionsThatAreRefused) {
  // Here 0 and 1000 are refused as option values with the help hint, whereas 4 in the test above
  // is a valid number that merely has no account behind it.
  const std::vector<std::vector<std::string>> kRefused = {
      {"--account"}, {"--account", "0"}, {"--account", "x"}, {"--account", "1000"}, {"--data-root"}, {"extra"},
  };
  for (const auto& args : kRefused) {
    const CommandRun r = check(args);
    EXPECT_EQ(r.status, 1) << args.front();
    EXPECT_TRUE(r.err.ends_with("; try kavelto check --help\n") && std::count(r.err.begin(), r.err.end(), '\n') == 1)
        << r.err << args.front();
  }
  TempDir dir;
  const CommandRun missing = check({"--data-root", (dir / "none").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("does not exist"), std::string::npos);
  // Checking a root that is not there must not create it.
  EXPECT_FALSE(fs::exists(dir / "none"));
  EXPECT_EQ(check({"--help"}).out, checkUsageText());
}

}  // namespace
}  // namespace kav
