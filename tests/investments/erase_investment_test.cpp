// Erasing an investment: its record removed from the portfolio, both files
// deleted, its number freed, and the messages with the menu each outcome
// leads to.
#include "investments/erase_investment.h"

#include <gtest/gtest.h>

#include <iterator>

#include "backup/backup_archive.h"
#include "tests/support/account_fixture.h"
#include "tests/support/realistic_data_root.h"
#include "tests/support/record_bytes.h"

namespace kav {
namespace {

using testing::portfolioRecord;
using testing::readBytes;
using testing::recordBytes;
using testing::TempDir;
using testing::writeBytes;

struct Erased {
  testing::AccountRun run;
  fs::path acct;
};

// Investment S2 (registry "1 2 3 ") with the portfolio `abc`; `withData`
// says whether its data file exists. The account directory.
fs::path givenS2(const TempDir& dir, const std::string& abc, bool withData = true,
                 const std::string& registry = "1 2 3 ") {
  const auto acct = dir / "VORUR" / "ACNT1";
  fs::create_directories(acct);
  writeBytes(acct / "S2", recordBytes(InvestmentHeader{"ISSUE S2", "", "5", "", "", "N "}));
  if (withData) writeBytes(acct / "XS2", recordBytes(TransactionRecord{"01/01/90", "10", "1", "", ""}));
  writeBytes(acct / "SNM", registry);
  writeBytes(acct / "ABC", abc);
  return acct;
}

Erased erase(const TempDir& dir, const std::string& abc, bool withData = true, const std::string& registry = "1 2 3 ") {
  const auto root = dir / "VORUR";
  const auto acct = givenS2(dir, abc, withData, registry);
  return {testing::runInAccount(root,
                                "s2\n"  // the file question; a small letter counts
                                "\n",   // TO RETURN TO ... MENU PRESS ENTER
                                eraseInvestmentAndPortfolioRecord, 12),
          acct};
}

TEST(EraseInvestment, OnThePortfolioItsRecordIsClearedAndTheMasterMenuFollows) {
  TempDir dir;
  const auto e = erase(dir, recordBytes(std::vector<PortfolioRecord>{portfolioRecord("B1", "BOND"),
                                                                     portfolioRecord("S2", "ISSUE S2")}));
  EXPECT_EQ(e.run.place, Place::MasterMenu);
  EXPECT_FALSE(fs::exists(e.acct / "S2"));
  EXPECT_FALSE(fs::exists(e.acct / "XS2"));
  EXPECT_EQ(readBytes(e.acct / "SNM"), "1   3 ");
  const std::string abc = readBytes(e.acct / "ABC");
  ASSERT_EQ(abc.size(), 206u);
  EXPECT_EQ(abc.substr(103, 30), std::string(30, ' '));
  EXPECT_EQ(abc.substr(103 + 90, 4), "S2  ");
  const auto& r = e.run.result;
  EXPECT_TRUE(r.anyScreenContains("   PLEASE WAIT - ERASING THE HEADER FILE & COMPANION NUMERIC DATA FILE."));
  EXPECT_TRUE(r.anyScreenContains("              THE INVESTMENT FILE HAS BEEN ERASED.\n"
                                  "              THE INVESTMENT HAS ALSO BEEN ERASED FROM THE PORTFOLIO.\n\n"
                                  "              TO RETURN TO MASTER MENU PRESS ENTER.?"));
}

TEST(EraseInvestment, NotOnThePortfolioTheIntroductoryMenuFollows) {
  TempDir dir;
  // An empty portfolio, no data file and a registry that never reached
  // number 2: the rest of the erase still goes on.
  const auto e = erase(dir, "", false, "1 ");
  EXPECT_EQ(e.run.place, Place::IntroductoryMenu);
  EXPECT_FALSE(fs::exists(e.acct / "S2"));
  EXPECT_EQ(readBytes(e.acct / "SNM"), "1 ");
  EXPECT_EQ(readBytes(e.acct / "ABC"), "");
  EXPECT_TRUE(e.run.result.anyScreenContains("              THE INVESTMENT WAS NOT ON THE PORTFOLIO.\n\n"
                                             "              TO RETURN TO INTRODUCTORY MENU PRESS ENTER.?"));
}

// An erase stopped after each of its steps, as a kill would stop it, and
// then the next creation of a stock: the investment is either whole and
// keeps its number, or gone with its number given out again and no data
// file of the old one under it.
TEST(EraseInvestment, StoppedAfterAnyStepTheInvestmentIsWholeOrItsNumberFree) {
  const std::string header = recordBytes(InvestmentHeader{"ISSUE S2", "", "5", "", "", "N "});
  const std::string data = recordBytes(TransactionRecord{"01/01/90", "10", "1", "", ""});
  const std::size_t stepCount = std::size(kEraseSteps);
  for (std::size_t done = 0; done <= stepCount; ++done) {
    SCOPED_TRACE("stopped after " + std::to_string(done) + " of the steps");
    TempDir dir;
    const auto root = dir / "VORUR";
    const auto acct = root / "ACNT1";
    fs::create_directories(acct);
    writeBytes(acct / "S2", header);
    writeBytes(acct / "XS2", data);
    writeBytes(acct / "SNM", "1 2 3 ");
    testing::writeHeaderFiles(acct, 'S', {1, 3});
    testing::runInAccount(root, "", [&](Context& ctx) {
      for (std::size_t k = 0; k < done; ++k) performEraseStep(ctx, "S2", kEraseSteps[k]);
      return Place::MasterMenu;
    });
    const bool whole = fs::exists(acct / "S2") && readBytes(acct / "S2") == header &&
                       fs::exists(acct / "XS2") && readBytes(acct / "XS2") == data &&
                       readBytes(acct / "SNM") == "1 2 3 ";
    if (done == 0) {
      EXPECT_TRUE(whole);
    }
    if (done == stepCount) {
      EXPECT_FALSE(whole);
    }
    std::string next;
    testing::runInAccount(root, "", [&](Context& ctx) {
      next = allocateFileNumber(ctx, InvestmentType::Stock).value_or("");
      return Place::MasterMenu;
    });
    if (whole) {
      EXPECT_EQ(next, "S4");
      EXPECT_EQ(readBytes(acct / "XS2"), data);
    } else {
      EXPECT_EQ(next, "S2");
      EXPECT_FALSE(fs::exists(acct / "S2"));
      EXPECT_FALSE(fs::exists(acct / "XS2"));
      EXPECT_EQ(readBytes(acct / "SNM"), "1 2 3 ");
    }
  }
}

std::vector<fs::path> archivesIn(const fs::path& dir) {
  std::vector<fs::path> archives;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) archives.push_back(e.path());
  return archives;
}

// The way back the README gives: restore the backup the erase made into a
// new directory, then copy the investment's files, its registry and the
// portfolio back into the account.
TEST(EraseInvestment, AnInvestmentErasedByMistakeComesBackByteForByte) {
  TempDir dir;
  const auto acct = givenS2(dir, recordBytes(std::vector<PortfolioRecord>{portfolioRecord("B1", "BOND"),
                                                                          portfolioRecord("S2", "ISSUE S2")}));
  const testing::TreeSnapshot before = testing::snapshotTree(acct);
  testing::runInAccount(dir / "VORUR", "S2\n\n", eraseInvestmentAndPortfolioRecord, 12);
  ASSERT_FALSE(fs::exists(acct / "S2"));

  const auto archives = archivesIn(testing::backupsBeside(dir / "VORUR"));
  ASSERT_EQ(archives.size(), 1u);
  const std::string name = archives[0].filename().string();
  EXPECT_EQ(name.substr(name.size() - 22), "-ACNT1-erase-S2.tar.gz") << name;
  fs::create_directories(dir / "restored");
  restoreBackupArchive(archives[0], dir / "restored");
  for (const char* file : {"S2", "XS2", "SNM", "ABC"})
    fs::copy_file(dir / "restored" / "ACNT1" / file, acct / file, fs::copy_options::overwrite_existing);
  EXPECT_EQ(testing::snapshotTree(acct), before);
}

// No backup, no erase: the failure is told and every file stays.
TEST(EraseInvestment, WithoutItsBackupNothingIsErased) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRealisticDataRoot(root);
  writeBytes(testing::backupsBeside(root), "A FILE WHERE THE BACKUPS SHOULD GO");
  const testing::TreeSnapshot before = testing::snapshotTree(root / "ACNT1");
  const auto r = testing::runKavelto(root,
                                     "\n\n"   // the title screens
                                     "W1\n"    // the account
                                     "35"      // editing menu, erase an investment
                                     "S1\n");  // the file question
  EXPECT_TRUE(r.anyScreenContains("THE OPERATION WAS NOT COMPLETED - A FILE COULD NOT BE USED:\n"
                                  "NO BACKUP, SO NOTHING WAS CHANGED: VORUR.BACKUPS: NOT A DIRECTORY"));
  EXPECT_FALSE(r.anyScreenContains("ERASING"));
  EXPECT_EQ(testing::snapshotTree(root / "ACNT1"), before);
}

}  // namespace
}  // namespace kav
