// Records left in their files: read in blocks of any size they tell the
// same story as records held in memory, and a file that changes after it
// was found is refused, never read as it now is.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kav
