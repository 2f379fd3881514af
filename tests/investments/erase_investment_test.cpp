// Erasing an investment: its record removed from the portfolio, both files
// deleted, its number freed, and the messages with the menu each outcome
// leads to.
#include "investments/erase_investment.h"

#include <gtest/gtest.h>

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
