// Records left in their files: read in blocks of any size they tell the
// same story as records held in memory, and a file that changes after it
// was found is refused, never read as it now is.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "export/account_snapshot.h"
#include "export/csv_export.h"
#include "export/exported_transactions.h"
#include "export/journal_export.h"
#include "tests/export/export_fixture.h"
#include "tests/export/export_scenario.h"

namespace kav {
namespace {

using testing::TempDir;

std::vector<std::string> kindsAndDates(const InvestmentSnapshot& investment, std::size_t blockBytes) {
  TransactionReader reader(investment, blockBytes);
  std::vector<std::string> out;
  ExportedTransaction x;
  // Backwards, so that every block is read again and again.
  for (long n = investment.transactionCount(); n >= 1; --n)
    if (reader.read(n, x)) out.push_back(std::to_string(x.date) + " " + std::string(x.kind) + " " + x.units.text());
  return out;
}

TEST(RecordsInFiles, TellTheSameAsRecordsHeld) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::makeExportScenario(root);
  const AccountSnapshot held = readAccountSnapshot(root, 1);
  const AccountSnapshot inFiles = readAccountSnapshot(root, 1, Records::LeftInFiles);
  ASSERT_EQ(held.investments.size(), inFiles.investments.size());
  for (std::size_t i = 0; i < held.investments.size(); ++i) {
    SCOPED_TRACE(held.investments[i].fileName);
    EXPECT_TRUE(inFiles.investments[i].records.empty());
    EXPECT_EQ(inFiles.investments[i].transactionCount(), held.investments[i].transactionCount());
    for (const std::size_t block : {std::size_t{1}, std::size_t{46}, std::size_t{100}, TransactionReader::kSequentialBlock})
      EXPECT_EQ(kindsAndDates(inFiles.investments[i], block), kindsAndDates(held.investments[i], block)) << block;
  }
  EXPECT_EQ(journalText(inFiles, "01-02-2026"), journalText(held, "01-02-2026"));
  // However few of the files the journal may keep open at once, each read
  // whole or in blocks of the least size.
  const JournalExport journal(inFiles, "01-02-2026");
  for (const std::size_t budget : {std::size_t{1}, JournalExport::kBlockBudget})
    for (const std::size_t keptOpen : {0, 1, 2}) {
      TextOutput text;
      journal.write(text.output(), keptOpen, budget);
      EXPECT_EQ(text.take(), journalText(held, "01-02-2026")) << keptOpen << " " << budget;
    }
  EXPECT_EQ(csvText(inFiles), csvText(held));
}

TEST(RecordsInFiles, AFileThatChangedAfterItWasFoundIsRefused) {
  const struct {
    const char* what;
    std::function<void(const fs::path& file)> change;
  } kCases[] = {
      {"a record added", [](const fs::path& f) { testing::writeBytes(f, testing::readBytes(f) + std::string(46, ' ')); }},
      {"cut short", [](const fs::path& f) { fs::resize_file(f, 0); }},
      {"replaced by another file of the same size",
       [](const fs::path& f) {
         const std::string bytes = testing::readBytes(f);
         fs::remove(f);
         testing::writeBytes(f, bytes);
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path root = dir / "VORUR";
    testing::makeExportScenario(root);
    const AccountSnapshot inFiles = readAccountSnapshot(root, 1, Records::LeftInFiles);
    c.change(root / "ACNT1" / "XS1");
    try {
      csvText(inFiles);
      ADD_FAILURE() << "the changed file was read";
    } catch (const ExportError& e) {
      EXPECT_EQ(std::string(e.what()), "the data file XS1 changed while it was being exported; export again");
    }
  }
}

// A reader keeps its file open from its first block on: a change made
// while it is open is found by the next block's read, before any of it is
// taken as records.
TEST(RecordsInFiles, AFileThatChangesWhileItIsOpenIsRefused) {
  const struct {
    const char* what;
    std::function<void(const fs::path& file)> change;
  } kCases[] = {
      {"cut short", [](const fs::path& f) { fs::resize_file(f, TransactionRecord::kLength); }},
      {"written over in place",
       [](const fs::path& f) {
         std::string bytes = testing::readBytes(f);
         std::reverse(bytes.begin(), bytes.end());
         const auto written = fs::last_write_time(f);
         testing::writeBytes(f, bytes);
         // However coarse the clock, the file's time moves.
         fs::last_write_time(f, written + std::chrono::seconds(1));
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path root = dir / "VORUR";
    testing::makeExportScenario(root);
    const AccountSnapshot inFiles = readAccountSnapshot(root, 1, Records::LeftInFiles);
    const auto s1 = std::find_if(inFiles.investments.begin(), inFiles.investments.end(),
                                 [](const InvestmentSnapshot& i) { return i.fileName == "S1"; });
    ASSERT_NE(s1, inFiles.investments.end());
    ASSERT_GE(s1->transactionCount(), 2);
    TransactionReader reader(*s1, TransactionRecord::kLength);
    ExportedTransaction x;
    reader.read(1, x);
    ASSERT_TRUE(reader.holdsFile());
    c.change(root / "ACNT1" / "XS1");
    try {
      reader.read(2, x);
      ADD_FAILURE() << "the changed file was read";
    } catch (const ExportError& e) {
      EXPECT_EQ(std::string(e.what()), "the data file XS1 changed while it was being exported; export again");
    }
  }
}

// One read takes a file that fits its block whole, after which there is
// nothing left to read through it.
TEST(RecordsInFiles, AFileReadWholeIsClosedAtOnce) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::makeExportScenario(root);
  const AccountSnapshot inFiles = readAccountSnapshot(root, 1, Records::LeftInFiles);
  const InvestmentSnapshot& investment = inFiles.investments.front();
  ASSERT_GE(investment.transactionCount(), 2);
  const struct {
    std::size_t block;
    bool heldAfterTheFirst;
  } kCases[] = {
      {TransactionReader::kSequentialBlock, false},
      {static_cast<std::size_t>(investment.transactionCount()) * TransactionRecord::kLength, false},
      {static_cast<std::size_t>(investment.transactionCount() - 1) * TransactionRecord::kLength, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.block);
    TransactionReader reader(investment, c.block);
    ExportedTransaction x;
    reader.read(1, x);
    EXPECT_EQ(reader.holdsFile(), c.heldAfterTheFirst);
    EXPECT_EQ(kindsAndDates(investment, c.block), kindsAndDates(readAccountSnapshot(root, 1).investments.front(), c.block));
  }
}

}  // namespace
}  // namespace kav
