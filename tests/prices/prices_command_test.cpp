// `kavelto prices` as a command: prices from a file leave the portfolio
// byte for byte as the same prices typed through the screens; a problem
// anywhere writes nothing; the table it shows, its dry run and its lock.
#include "prices/prices_command.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>

#include "tests/export/export_scenario.h"
#include "tests/prices/prices_fixture.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::runPrices;
using testing::runPricesFile;
using testing::TempDir;
using testing::writeBytes;

// The account of the export tests (S1, S2, B1, D1 and P1 on portfolio
// records 1 to 5), with B1 then taken off the portfolio: its record 3 is
// cleared, so recording it again appends record 6.
void makeAccount(const fs::path& root) {
  testing::makeExportScenario(root);
  // The deletion goes through the program's own screens, so record 3 is left just as the program
  // clears it. The keys are one stream, and a key too many or too few would shift every answer
  // after it.
  const testing::RunResult r = testing::runKavelto(root,
                                                   "\n\n"  // title picture, statement screen
                                                   "W1\n"  // open account 1
                                                   "36"    // editing menu: delete from the portfolio
                                                   "3\n"   // record 3, B1
                                                   "1\n"   // delete it
                                                   "0S");  // introductory menu, leave
  ASSERT_EQ(r.status, 0) << r.lastScreen();
}

// The prices of kPriceFile typed through the screens, in its order.
constexpr std::string_view kTypedPrices =
    "\n\n"      // title picture, statement screen
    "W1\n"      // open account 1
    "2S1\n1"    // re-record S1 to the same record
    "24.125\n"  //   its market price
    "2S2\n1"    // S2
    "11\n"      //   its market price
    "2B1\n1"    // B1, not on the portfolio: appended
    "1020.5\n"  //   its market price
    "2D1\n1"    // D1: a fixed investment asks nothing
    "2P1\n1"    // P1
    "12.5\n"    //   appreciation 12.5 %
    "1\n"       //   mortgaged real property
    "60000\n"   //   its purchase price
    "0S";       // introductory menu, leave

// Holds the same five investments in the same order as kTypedPrices, each answer in its own
// column. The D1 row has nothing but a name, as a fixed investment takes no price, yet it has to
// be there because the typed run re-records D1 too.
constexpr std::string_view kPriceFile =
    "file,issue,price,appreciation,mortgage,purchase\r\n"
    "S1,,24.125,,,\r\n"
    ",dividend fund,11,,,\r\n"            // S2 by its issue, without case
    "b1,\"TREASURY 2030\",1020.5,,,\r\n"  // both, agreeing
    "D1,,,,,\r\n"
    "P1,,,12.5,1,60000\r\n";

// One account is built and copied, so both sides start from the same bytes. The first copy gets
// the keys and the second the price file, and then the two portfolio files are compared in hex.
TEST(PricesCommand, LeavesThePortfolioAsTheSamePricesTypedOnTheScreens) {
  TempDir dir;
  const fs::path typed = dir / "typed" / "VORUR";
  const fs::path imported = dir / "imported" / "VORUR";
  makeAccount(typed);
  // The recursive copy creates the directory VORUR itself but not the directories above it.
  fs::create_directories(imported.parent_path());
  fs::copy(typed, imported, fs::copy_options::recursive);
  const std::string before = readBytes(typed / "ACNT1" / "ABC");
  // Five records of 103 bytes, 515 in all: the cleared record of B1 still takes its place in the
  // file.
  ASSERT_EQ(before.size(), 5u * 103);

  const testing::RunResult screens = testing::runKavelto(typed, kTypedPrices);
  ASSERT_EQ(screens.status, 0) << screens.lastScreen();
  // This question comes near the end of the keys, for P1 on mortgage 1. Seeing it shows that the
  // keys kept in step with the screens; without that, the comparison could rest on a wrong
  // portfolio.
  ASSERT_TRUE(screens.anyScreenContains("ENTER THE TOTAL PURCHASE PRICE W/O FEES"));

  // Taken before the command runs, to tell afterwards what else it touched.
  auto othersBefore = testing::treeState(imported);
  const testing::PricesRun run = runPricesFile(imported, std::string(kPriceFile));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  const std::string after = readBytes(imported / "ACNT1" / "ABC");
  EXPECT_EQ(testing::hex(after), testing::hex(readBytes(typed / "ACNT1" / "ABC")));
  ASSERT_EQ(after.size(), 6u * 103);  // B1 appended
  // The five old records must have changed as well. Otherwise two runs that did no more than
  // append B1 would compare equal and pass.
  EXPECT_NE(after.substr(0, 5 * 103), before);
  // Nothing but the portfolio changed.
  auto othersAfter = testing::treeState(imported);
  // Takes the same two entries out of both states. What is left is compared by path and state, so
  // a file added, removed or altered elsewhere in the tree shows up.
  for (auto* state : {&othersBefore, &othersAfter}) {
    state->erase("ACNT1/ABC");
    state->erase("ACNT1");  // the directory's time
  }
  EXPECT_EQ(othersAfter, othersBefore);
  testing::expectGolden("prices_table", run.out);
}

// The cases the account above does not have: a stock sold out (no price
// question, the price in the file counts for nothing), reinvested income,
// a price in exponent form, a record of zero value that the search passes
// over (appended), a free slot that re-recording does not take, a mortgage
// answered 0 and left empty, and a depreciation.
TEST(PricesCommand, LeavesThePortfolioAsTypedInTheOtherCasesToo) {
  TempDir dir;
  const fs::path typed = dir / "typed" / "VORUR";
  const fs::path imported = dir / "imported" / "VORUR";
  testing::writeRegistry(typed, {"CASES"});
  const fs::path acct = typed / "ACNT1";
  // Ten bought and ten given up leave nothing held, which is why the keys below have no price for
  // S1.
  testing::writeInvestment(acct, "S1", "SOLD OUT", 'N',
                           {{"01/02/83", "10", "5", "", ""}, {"02/02/83", "-10", "6", "", ""}});
  // The second transaction adds 2.5 without a price and has 25 in its last field: the reinvested
  // income.
  testing::writeInvestment(acct, "S2", "REINVESTS", 'Y',
                           {{"01/02/83", "100", "8", "", ""}, {"03/31/83", "2.5", "", "", "25"}});
  testing::writeInvestment(acct, "B1", "ZERO PRICED", 'N', {{"01/02/83", "5", "100", "", ""}});
  testing::writeInvestment(acct, "D1", "DEPOSIT", 'N', {{"01/02/83", "1000", "1", "10", ""}});
  testing::writeInvestment(acct, "P1", "LAND", 'N', {{"01/02/83", "20000", "1", "", ""}});
  testing::writeInvestment(acct, "P2", "CABIN", 'N', {{"01/02/83", "30000", "1", "", ""}});
  // Record 1 is S1 and is overwritten. Record 2 has neither issue nor type and is the free slot.
  // Record 3 is B1 with a value of zero, which the search does not accept as a match, so B1 gets a
  // second record at the end.
  testing::writeAccountPortfolio(acct, {PortfolioRecord{"SOLD OUT", 10, 50, 5, 5, InvestmentType::Stock, "S1  ", "3"},
                                        PortfolioRecord{"", 0, 0, 0, 0, std::nullopt, "S9  ", "3"},
                                        PortfolioRecord{"ZERO PRICED", 5, 500, 0, 0, InvestmentType::Bond, "B1  ", "3"}});
  fs::create_directories(imported.parent_path());
  fs::copy(typed, imported, fs::copy_options::recursive);

  // A re-recording that asks no question is followed at once by the next menu choice, as after S1
  // and D1. An answer typed there would be taken as a menu key.
  const testing::RunResult screens = testing::runKavelto(typed,
                                                         "\n\n"     // title picture, statement screen
                                                         "W1\n"     // open account 1
                                                         "2S1\n1"   // S1: nothing held, no question
                                                         "2S2\n1"   // S2
                                                         "1.5E1\n"  //   its market price, 15
                                                         "2B1\n1"   // B1, on no record of value
                                                         "99.5\n"   //   its market price
                                                         "2D1\n1"   // D1, not on the portfolio
                                                         "2P1\n1"   // P1
                                                         "-20\n"    //   depreciation of 20 %
                                                         "0\n"      //   not mortgaged
                                                         "2P2\n1"   // P2
                                                         "7\n"      //   appreciation 7 %
                                                         "\n"       //   Enter alone: not mortgaged
                                                         "0S");     // introductory menu, leave
  ASSERT_EQ(screens.status, 0) << screens.lastScreen();
  // The rows keep the order of the keys because appended records are laid down in turn: S2 becomes
  // record 4, B1 5, D1 6, P1 7 and P2 8. The price 3 of S1 has no counterpart among the keys, and
  // the empty mortgage of P2 stands for Enter alone.
  const testing::PricesRun run = runPricesFile(imported,
                                               "file,price,appreciation,mortgage\n"
                                               "S1,3,,\n"
                                               "S2,1.5E1,,\n"
                                               "B1,99.5,,\n"
                                               "D1,,,\n"
                                               "P1,,-20,0\n"
                                               "P2,,7,\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string after = readBytes(imported / "ACNT1" / "ABC");
  EXPECT_EQ(testing::hex(after), testing::hex(readBytes(typed / "ACNT1" / "ABC")));
  EXPECT_EQ(after.size(), 8u * 103);  // S1 in place; S2, B1, D1, P1 and P2 appended, none in the free slot
}

// Runs the same file twice over one account, first dry and then for real. The two outputs must
// agree in everything but their last line.
TEST(PricesCommand, ADryRunShowsTheSameTableAndWritesNothing) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  makeAccount(root);
  const auto before = testing::treeState(root);
  // The dry run has to come first. After a real run it would start from a portfolio already
  // changed, and its table could differ for that reason alone.
  const testing::PricesRun dry = runPricesFile(root, std::string(kPriceFile), {"--dry-run"});
  ASSERT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(testing::treeState(root), before);

  const testing::PricesRun real = runPricesFile(root, std::string(kPriceFile));
  ASSERT_EQ(real.status, 0) << real.err;
  // Splits a text into what precedes its last line and that line. The search starts at size - 2 to
  // step over the final line end: in "a\nb\n" it starts at 2, finds the line end at 1 and gives
  // "a\n" and "b\n". A text of one line gives an empty first part.
  const auto lastLine = [](const std::string& text) {
    const auto end = text.rfind('\n', text.size() - 2);
    return std::pair{text.substr(0, end + 1), text.substr(end + 1)};
  };
  EXPECT_EQ(lastLine(dry.out).first, lastLine(real.out).first);
  EXPECT_EQ(lastLine(dry.out).second, "Dry run: 5 investments checked; nothing was written.\n");
  EXPECT_EQ(lastLine(real.out).second, "5 investments recorded to the portfolio of account 1.\n");
}

// An account with an investment of each kind for every problem a row can
// have, and two investments of one issue name.
void writeProblemAccount(const fs::path& root) {
  // Stocks and bonds get units and the D and P investments get dollars. Several tests below share
  // this account, so a change to its names or records has to be checked against each of them.
  testing::writeRegistry(root, {"PROBLEMS"});
  const fs::path acct = root / "ACNT1";
  const std::vector<TransactionRecord> units = {{"01/02/83", "10", "5", "", ""}};
  const std::vector<TransactionRecord> dollars = {{"01/02/83", "1000", "1", "", ""}};
  using Names = std::vector<std::pair<std::string, std::string>>;
  // TWIN and twin differ in case alone, so a row that gives just this issue matches both S2 and
  // B1.
  for (const auto& [name, issue] : Names{{"S1", "ACME"}, {"S2", "TWIN"}, {"S3", "ALPHA"}, {"S4", "BETA"},
                                         {"S5", "GAMMA"}, {"B1", "twin"}, {"B2", "BONDCO"}})
    testing::writeInvestment(acct, name, issue, 'N', units);
  for (const auto& [name, issue] :
       Names{{"D1", "SAVINGS"}, {"P1", "HOUSE"}, {"P2", "LAND"}, {"P3", "FARM"}, {"P4", "SHED"}})
    testing::writeInvestment(acct, name, issue, 'N', dollars);
  // S1 is the one investment on the portfolio, in a file of a single record. A price for S1
  // therefore overwrites record 1 and a price for S2 appends, which the test of the failing write
  // relies on.
  testing::writeAccountPortfolio(acct, {PortfolioRecord{"ACME", 10, 50, 5, 5, InvestmentType::Stock, "S1  ", "3"}});
}

// One file holds every faulty row, so the test also shows that a problem does not stop the rows
// after it from being checked.
TEST(PricesCommand, EveryProblemIsToldAndNothingIsWritten) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  writeProblemAccount(root);
  const std::string file =
      "file,issue,price,appreciation,mortgage,purchase\n"
      "S9,,1\n"             // 2
      ",NOBODY,1\n"         // 3
      ",twin,1\n"           // 4
      "S1,HOUSE,1\n"        // 5
      "S1,,abc\n"           // 6
      "s1,,5\n"             // 7
      "S3,,-2\n"            // 8
      "S4,,1e39\n"          // 9
      "S5,,,10\n"           // 10
      "B2\n"                // 11
      "D1,,100\n"           // 12
      "P1,,100\n"           // 13
      "P2,,,5,2\n"          // 14
      "P3,,,5,1\n"          // 15
      "P4,,,5,,1000\n"      // 16
      ",,5\n"               // 17
      "S2,,1,,,,7\n"        // 18
      "B1,,\"1,234.50\"\n"  // 19
      ",CAF\xC3\x89,1\n";   // 20: no such issue either
  const std::vector<std::string> kProblems = {
      "2: the row names no investment: account 1 has no file \"S9\"",
      "3: the row names no investment: no issue of account 1 is called \"NOBODY\"",
      "4: the row names two investments: S2 and B1 are both called \"twin\"",
      "5: the row names two investments: the file S1 and the issue \"HOUSE\", which is P1",
      "6: the price \"abc\" is not a number",
      "7: S1 is named again: line 6 names it already",
      "8: the price \"-2\" is negative",
      "9: the price \"1e39\" is too large to be stored",
      "10: S5 is a stock: it takes a price, not an appreciation",
      "10: S5 is a stock: it needs a price",
      "11: B2 is a bond: it needs a price",
      "12: D1 is a fixed investment: it takes no price",
      "13: P1 is an appreciable investment: it takes an appreciation, not a price",
      "13: P1 is an appreciable investment: it needs an appreciation",
      "14: the mortgage is 1 (mortgaged real property) or 0, not \"2\"",
      "15: P3 is an appreciable investment on mortgage 1: it needs a purchase price",
      "16: a purchase price goes only with mortgage 1",
      "17: the row names no investment: its file and issue are empty",
      "18: the row has 7 fields, the header row names 6",
      "19: the price \"1,234.50\" is not a number",
      "20: the row names no investment: no issue of account 1 is called \"CAF\xC3\x89\"",
  };
  // Each message begins with the path of the price file and the line, as in prices.csv:6: followed
  // by the problem.
  std::string expected;
  for (const std::string& problem : kProblems) expected += (dir / "prices.csv").string() + ":" + problem + "\n";
  const auto before = testing::treeState(root);
  // The dry run must report just what the real run reports. Neither may write, so both can use the
  // same account and the same earlier state.
  for (const bool dryRun : {false, true}) {
    SCOPED_TRACE(dryRun ? "dry run" : "recording");
    const testing::PricesRun run =
        runPricesFile(root, file, dryRun ? std::vector<std::string>{"--dry-run"} : std::vector<std::string>{});
    EXPECT_EQ(run.status, 1);
    // No part of the table is shown when any row has a problem.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(testing::treeState(root), before);
  }
}

// Prices files that are UTF-8 against issue names stored in code page 437. A case passes if the
// right investment comes up in the table, or if the row is refused for naming none.
TEST(PricesCommand, IssueNamesAreComparedAsStoredWithoutCase) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRegistry(root, {"ISSUES"});
  const std::vector<TransactionRecord> units = {{"01/02/83", "10", "5", "", ""}};
  testing::writeInvestment(root / "ACNT1", "S1", "CAF\x90 NOIR", 'N', units);  // CAFÉ NOIR in code page 437
  testing::writeInvestment(root / "ACNT1", "S2", "  INDENTED", 'N', units);
  // Thirty letters. The case with 35 small letters finds this investment, so the longer name has
  // to be cut to 30 and compared without case.
  testing::writeInvestment(root / "ACNT1", "S3", std::string(30, 'L'), 'N', units);
  // The names with outer blanks are quoted because the reader drops blanks around unquoted fields.
  // Unquoted, the indented name would arrive without its two leading blanks and be the same case
  // as the one after it.
  const struct {
    const char* what;
    std::string issue;
    const char* file;  // nothing: no investment
  } kCases[] = {
      {"accented letters without case", "caf\xC3\xA9 noir", "S1"},
      {"trailing blanks are the field's padding", "\"CAFÉ NOIR   \"", "S1"},
      {"leading blanks are part of the name", "\"  indented\"", "S2"},
      {"without them it is another name", "INDENTED", nullptr},
      {"a name longer than the field is cut as typing cuts it", std::string(35, 'l'), "S3"},
      {"a character without a code page 437 form", "CAF\xE2\x82\xAC NOIR", nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Dry runs leave the account as it was, so the order of the cases does not matter.
    const testing::PricesRun run = runPricesFile(root, "issue,price\n" + c.issue + ",7\n", {"--dry-run"});
    if (c.file) {
      EXPECT_EQ(run.status, 0) << run.err;
      // The first four characters of the second output line, the one after the table's heading:
      // the file name padded with blanks, "S1  " for S1.
      EXPECT_EQ(run.out.substr(run.out.find('\n') + 1, 4), std::string(c.file) + "  ");
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find(":2: the row names no investment: no issue of account 1 is called"), std::string::npos)
          << run.err;
    }
  }
}

// Each fault must give one line on the error output, no table and an untouched data root. The
// price file itself is good in the table of cases; the two runs after the loop turn to a price
// file that cannot be read.
TEST(PricesCommand, FilesAndAccountsThatCannotBeRead) {
  const struct {
    const char* what;
    // Builds the data root for the case. The first case builds none, and the command must not
    // create one.
    std::function<void(const fs::path& root)> prepare;
    std::string account;
    // The beginning of the error line. Messages given without a line end may go on after it.
    const char* message;
  } kCases[] = {
      {"no data root", [](const fs::path&) {}, "1", "kavelto prices: "},
      {"an account beyond the registry", writeProblemAccount, "2", "kavelto prices: account 2 does not exist\n"},
      {"a missing data file",
       [](const fs::path& root) {
         // The account is built whole first, so that S1 is still listed in it when its data file
         // goes.
         writeProblemAccount(root);
         fs::remove(root / "ACNT1" / "XS1");
       },
       "1", "kavelto prices: the data file XS1 of investment S1 is missing\n"},
      {"a damaged portfolio",
       [](const fs::path& root) {
         writeProblemAccount(root);
         // Fifty bytes cannot be a record, which takes 103.
         writeBytes(root / "ACNT1" / "ABC", std::string(50, ' '));
       },
       "1", "kavelto prices: the portfolio file ABC is damaged"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path root = dir / "VORUR";
    c.prepare(root);
    const bool exists = fs::exists(root);
    // A root that does not exist has no tree to read, so its state is taken only when it is there.
    const auto before = exists ? testing::treeState(root) : std::map<std::string, std::string>{};
    // The price file lies beside the data root and not in it, so it does not enter the states
    // compared.
    writeBytes(dir / "prices.csv", "file,price\nS1,3\n");
    const testing::PricesRun run =
        runPrices({"--data-root", root.string(), "--account", c.account, (dir / "prices.csv").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // A find from the back limited to position 0 succeeds only at the very start, so this checks
    // how the line begins.
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(fs::exists(root), exists);
    if (exists) {
      EXPECT_EQ(testing::treeState(root), before);
    }
  }
  TempDir dir;
  const testing::PricesRun missing = runPrices({"--account", "1", (dir / "none.csv").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "kavelto prices: cannot read " + (dir / "none.csv").string() + ": No such file or directory\n");
  // Opening a directory for reading can succeed on Linux, with the failure coming at the first
  // read. The message has to name the cause all the same.
  const testing::PricesRun directory = runPrices({"--account", "1", dir.path().string()});
  EXPECT_EQ(directory.status, 1);
  EXPECT_EQ(directory.err, "kavelto prices: cannot read " + dir.path().string() + ": it is a directory\n");
}

// Checks the form shared by all refusals: status 1, nothing on the output, and a single error line
// with the command's name in front and the hint about help at the end. The test after this one
// checks the wording.
TEST(PricesCommand, OptionsThatAreRefused) {
  const std::vector<std::vector<std::string>> kRefused = {
      {},                                  // no account, no file
      {"--account", "1"},                  // no file
      {"prices.csv"},                      // no account
      {"--account", "one", "prices.csv"},  // not a number
      {"--account", "-1", "prices.csv"},
      {"--account", "1", "a.csv", "b.csv"},                  // two files
      {"--account", "1", "--data-root=", "a.csv"},           // no directory
      {"--account", "1", "--today", "01-02-2026", "a.csv"},  // not an option of this command
      {"--account"},                                         // no value
  };
  for (const auto& args : kRefused) {
    // The arguments joined by blanks, to tell in a failure which command line it was.
    std::string line;
    for (const auto& a : args) line += a + " ";
    const testing::PricesRun run = runPrices(args);
    EXPECT_EQ(run.status, 1) << line;
    EXPECT_EQ(run.out, "") << line;
    EXPECT_EQ(run.err.rfind("kavelto prices: ", 0), 0u) << line;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << line << run.err;
    EXPECT_TRUE(run.err.ends_with("; try kavelto prices --help\n")) << line << run.err;
  }
  // Help that was asked for is no error: it goes to the normal output with status 0.
  const testing::PricesRun help = runPrices({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, pricesUsageText());
  EXPECT_EQ(help.err, "");
}

// What each refused command line says, word for word.
TEST(PricesCommand, EachRefusalSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // The part between the command's name and the hint about help, both of which the loop adds.
    std::string says;
  };
  // With nothing given, the account is missed before the file. A number of seven digits is refused
  // like a word. A single dash does not make -a.csv an option, so b.csv is the second file; after
  // "--" even --b=1 is a file name. A bare "--" at the end is told as a file without a name, as an
  // empty argument is.
  const std::vector<Case> kCases = {
      {{}, "--account is needed"},
      {{"--account", "1"}, "the price file is needed"},
      {{"prices.csv"}, "--account is needed"},
      {{"--account", "one", "a.csv"}, "--account takes an account number, not \"one\""},
      {{"--account=", "a.csv"}, "--account takes an account number, not \"\""},
      {{"--account", "1234567", "a.csv"}, "--account takes an account number, not \"1234567\""},
      {{"--account"}, "--account needs a value"},
      {{"--account", "1", "a.csv", "b.csv"}, "one price file at a time, not also b.csv"},
      {{"--account", "1", "-a.csv", "b.csv"}, "one price file at a time, not also b.csv"},
      {{"--account", "1", "--", "--a.csv", "b.csv"}, "one price file at a time, not also b.csv"},
      {{"--account", "1", "a.csv", "--", "--b=1"}, "one price file at a time, not also --b=1"},
      {{"--account", "1", "--"}, "the price file needs a name"},
      {{"--account", "1", ""}, "the price file needs a name"},
      {{"--account", "1", "--data-root=", "a.csv"}, "--data-root needs a directory"},
      {{"--account", "1", "--data-root"}, "--data-root needs a value"},
      {{"--account", "1", "--today", "01-02-2026", "a.csv"}, "unknown option: --today"},
      {{"--account", "1", "--dry-run=yes", "a.csv"}, "unknown option: --dry-run=yes"},
      {{"--help=yes"}, "unknown option: --help=yes"},
  };
  for (const Case& c : kCases) {
    const testing::PricesRun run = runPrices(c.args);
    EXPECT_EQ(run.status, 1) << c.says;
    EXPECT_EQ(run.err, "kavelto prices: " + c.says + "; try kavelto prices --help\n");
  }
  // Help is shown for the first word that asks for it, whatever follows.
  EXPECT_EQ(runPrices({"--account", "1", "-h", "--bogus"}).out, pricesUsageText());
}

// The same command line is run with the lock held, then as a dry run with it still held, and again
// after its release. The last run shows that the lock alone was the reason for the refusal.
TEST(PricesCommand, RefusesWhileTheProgramRunsOnTheDataRoot) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  writeProblemAccount(root);
  writeBytes(dir / "prices.csv", "file,price\nS1,6\n");
  const auto before = testing::treeState(root);
  // Starts the built program as a process of its own, so the lock held by this test is met from
  // outside. The paths are in single quotes for the shell, which keeps blanks in them whole.
  const std::string command = std::string(KAVELTO_BINARY) + " prices --data-root '" + root.string() +
                              "' --account 1 '" + (dir / "prices.csv").string() + "'";
  // Runs the command with further options and gives its exit status, or -1 if it did not exit
  // normally. Each call overwrites the files out and err, so they have to be read before the next
  // call.
  const auto status = [&](const std::string& more) {
    const int raw =
        std::system((command + more + " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'").c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  {
    // Held until the end of this block; the runs that need it must stay inside.
    DataRootLock running(root);
    // Without the lock in hand the refusal below would prove nothing.
    ASSERT_TRUE(running.held());
    EXPECT_EQ(status(""), 1);
    EXPECT_EQ(readBytes(dir / "err"),
              "kavelto prices: another KAVELTO or PRIMUP is using the data directory " + root.string() + "\n");
    EXPECT_EQ(testing::treeState(root), before);
    // A dry run only reads, as the export does.
    EXPECT_EQ(status(" --dry-run"), 0);
  }
  EXPECT_EQ(status(""), 0);
  EXPECT_EQ(readBytes(dir / "err"), "");
  // One investment is told in the singular; the five of the dry run test are told in the plural.
  EXPECT_NE(readBytes(dir / "out").find("1 investment recorded to the portfolio of account 1."), std::string::npos);
}

// The portfolio file is swapped for a link to a copy outside the data root. The command must
// refuse with one error line, leaving both the copy and the link as they are.
TEST(PricesCommand, WritesNothingThroughALinkToThePortfolio) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  writeProblemAccount(root);
  const fs::path elsewhere = dir / "elsewhere";
  fs::copy_file(root / "ACNT1" / "ABC", elsewhere);
  fs::remove(root / "ACNT1" / "ABC");
  fs::create_symlink(elsewhere, root / "ACNT1" / "ABC");
  const std::string bytes = readBytes(elsewhere);
  // One row would overwrite record 1 and the other would append, so a write of either kind through
  // the link would change the copy.
  const testing::PricesRun run = runPricesFile(root, "file,price\nS1,6\nS2,7\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("kavelto prices: ", 0), 0u) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  // Read by its own path and not through the link, so this holds even if the link had been
  // replaced.
  EXPECT_EQ(readBytes(elsewhere), bytes);
  // Putting a new regular file in the place of the link would leave the copy intact too; this
  // check rules that out.
  EXPECT_TRUE(fs::is_symlink(root / "ACNT1" / "ABC"));
}

// A write that fails half way through the plan puts back the records
// written before it: the first row overwrites record 1, the second would
// append, and the file may not grow.
TEST(PricesCommand, AWriteThatFailsPutsBackWhatWasWritten) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  writeProblemAccount(root);
  const auto before = testing::treeState(root);
  // Written before the limit is set, since the limit holds for every file the process writes.
  writeBytes(dir / "prices.csv", "file,price\nS1,6\nS2,7\n");
  const std::string portfolio = readBytes(root / "ACNT1" / "ABC");

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
  // ignored the write fails with an error instead, and the command gets to handle it.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit = old;
  // The portfolio is one record of 103 bytes, so record 1 can be rewritten within the limit and
  // record 2 would begin right at it. Only the soft limit is lowered; the hard one stays, so the
  // old value can be set again without privileges.
  limit.rlim_cur = portfolio.size();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const testing::PricesRun run =
      runPrices({"--data-root", root.string(), "--account", "1", (dir / "prices.csv").string()});
  // Put back before the first check, because the limit and the ignored signal would also apply to
  // whatever the test program writes from here on.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("; nothing was changed\n"), std::string::npos) << run.err;
  // Byte for byte the old portfolio, so the new price of S1 has been undone and no part of a
  // second record is left behind.
  EXPECT_EQ(readBytes(root / "ACNT1" / "ABC"), portfolio);
  auto after = testing::treeState(root);
  // Only the times of the file put back differ.
  EXPECT_EQ(after.size(), before.size());
  // The portfolio and its directory are left out because putting the record back changes their
  // times. A path that was not there before makes at() throw, which fails the test.
  for (const auto& [path, state] : after) {
    if (path != "ACNT1/ABC" && path != "ACNT1") {
      EXPECT_EQ(state, before.at(path)) << path;
    }
  }
}

}  // namespace
}  // namespace kav
