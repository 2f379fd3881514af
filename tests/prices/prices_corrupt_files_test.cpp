// `kavelto prices` on a realistic data root with one data file damaged at a
// time: cut short, filled, made a directory, or a field of its layout
// flipped in every record. Whatever the damage, the command records the
// whole file or nothing: it ends with status 0 having written only whole
// portfolio records, or with status 1 having told why and changed nothing.
#include <gtest/gtest.h>

#include <functional>

#include "tests/prices/prices_fixture.h"
#include "tests/support/realistic_data_root.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

constexpr const char* kPrices =
    "file,issue,price,appreciation\n"
    "S1,,15.5,\n"
    ",city water 7% 2001,1012,\n"
    "D1,,,\n"
    "P1,,,40\n";

struct Damage {
  std::string name;
  std::function<void(const fs::path&)> apply;
};

std::vector<Damage> damagesOf(const testing::DataFileLayout& file) {
  std::vector<Damage> damages = {
      {"emptied", [](const fs::path& p) { fs::resize_file(p, 0); }},
      {"cut mid-record",
       [&file](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - std::size_t(file.recordLength) / 2); }},
      {"filled with FF", [](const fs::path& p) { writeBytes(p, std::string(fs::file_size(p), '\xff')); }},
      {"made a directory",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       }},
  };
  for (const Field& field : file.fields) {
    damages.push_back({"field at " + std::to_string(field.offset) + " flipped", [&file, field](const fs::path& p) {
                         std::string bytes = readBytes(p);
                         for (std::size_t record = 0; record < bytes.size(); record += std::size_t(file.recordLength))
                           for (std::size_t at = record + std::size_t(field.offset);
                                at < std::min(bytes.size(), record + std::size_t(field.offset + field.width)); ++at)
                             bytes[at] = static_cast<char>(~bytes[at]);
                         writeBytes(p, bytes);
                       }});
  }
  return damages;
}

TEST(PricesCorruptFiles, RecordEverythingOrNothing) {
  {
    // Undamaged, every row is recorded.
    TempDir dir;
    testing::writeRealisticDataRoot(dir / "VORUR");
    const testing::PricesRun run = testing::runPricesFile(dir / "VORUR", kPrices);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("4 investments recorded"), std::string::npos) << run.out;
  }
  int recorded = 0, refused = 0;
  for (const testing::DataFileLayout& file : testing::realisticDataFiles()) {
    for (const Damage& damage : damagesOf(file)) {
      for (const bool dryRun : {true, false}) {
        SCOPED_TRACE(file.path + " " + damage.name + (dryRun ? ", dry run" : ""));
        TempDir dir;
        const fs::path root = dir / "VORUR";
        testing::writeRealisticDataRoot(root);
        damage.apply(root / file.path);
        const auto before = testing::snapshotTree(root);
        const testing::PricesRun run =
            testing::runPricesFile(root, kPrices, dryRun ? std::vector<std::string>{"--dry-run"}
                                                         : std::vector<std::string>{});
        ASSERT_TRUE(run.status == 0 || run.status == 1) << run.status << " " << run.err;
        auto after = testing::snapshotTree(root);
        ++(run.status == 0 ? recorded : refused);
        if (run.status == 1 || dryRun) {
          EXPECT_EQ(after, before) << run.err;
          EXPECT_EQ(run.status == 0, run.err.empty()) << run.err;
          continue;
        }
        EXPECT_EQ(run.err, "");
        // Whole records only, and nothing but the portfolio changed.
        EXPECT_EQ(readBytes(root / "ACNT1" / "ABC").size() % PortfolioRecord::kLength, 0u);
        auto untouched = before;
        untouched.erase("ACNT1/ABC");
        after.erase("ACNT1/ABC");
        EXPECT_EQ(after, untouched);
      }
    }
  }
  // Damage to the files the command reads stops it; damage elsewhere does not.
  EXPECT_GT(recorded, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace kav
