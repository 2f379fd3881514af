// The data-root generator: a small generated account opens in the program,
// and recording each investment again at the manifest's prices writes
// exactly the portfolio the generator left.
#include "tools/data_root_generator.h"

#include <gtest/gtest.h>

#include "core/investment_files.h"
#include "portfolio/portfolio_file.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;

// Re-records one investment to its own record, typing the manifest's
// answers at the price questions.
std::string reRecordKeys(const tools::GeneratedInvestment& inv) {
  std::string keys = "2" + inv.name + "\n1";  // master menu: update; the file; same record
  for (const std::string& answer : inv.priceAnswers) keys += answer + "\n";
  return keys;
}

TEST(DataRootGenerator, PortfolioIsWhatRecordingWrites) {
  TempDir dir;
  const fs::path root = dir / "VORUR";
  const tools::GeneratedAccount account = tools::makeDataRoot(root, {3, 30, "SMALL"});
  ASSERT_EQ(account.investments.size(), 12u);
  EXPECT_EQ(account.files, 1 + 4 + 12 * 2 + 1);  // STORE, registries, investments, ABC
  EXPECT_EQ(readBytes(root / "ACNT1" / "SNM"), "1 2 3 ");
  EXPECT_EQ(readBytes(root / "ACNT1" / "XP3").size(), 30u * transaction_layout::kLength);

  const std::string portfolio = readBytes(root / "ACNT1" / "ABC");
  ASSERT_EQ(portfolio.size(), 12u * portfolio_layout::kLength);
  std::string keys = "\n\nW1\n";  // title, statement, open account 1
  bool mortgaged = false;
  for (const auto& inv : account.investments) {
    keys += reRecordKeys(inv);
    mortgaged = mortgaged || (inv.type == InvestmentType::Appreciable && inv.priceAnswers.at(1) == "1");
  }
  EXPECT_TRUE(mortgaged) << "the appreciable investments include mortgaged property";
  const testing::RunResult run = testing::runKavelto(root, keys + "0S");
  EXPECT_EQ(run.status, 0);
  for (const auto& dump : run.dumps) EXPECT_EQ(dump.text.find("ERROR"), std::string::npos) << dump.text;
  EXPECT_EQ(testing::hex(readBytes(root / "ACNT1" / "ABC")), testing::hex(portfolio));

  // Every investment is on the portfolio, sales and returns included.
  for (std::size_t i = 0; i < account.investments.size(); ++i) {
    RecordBuffer buffer(portfolio_layout::kLength);
    buffer.bytes().assign(portfolio.begin() + long(i) * portfolio_layout::kLength,
                          portfolio.begin() + long(i + 1) * portfolio_layout::kLength);
    const PortfolioRecord r = PortfolioRecord::fromBuffer(buffer);
    EXPECT_TRUE(r.onPortfolio()) << r.fileName;
    EXPECT_EQ(r.fileName.substr(0, account.investments[i].name.size()), account.investments[i].name);
  }
}

TEST(DataRootGenerator, RefusesSizesBeyondTheLargestAndAUsedDataRoot) {
  TempDir dir;
  EXPECT_THROW(tools::makeDataRoot(dir / "A", {100, 10}), std::invalid_argument);
  EXPECT_THROW(tools::makeDataRoot(dir / "B", {1, 361}), std::invalid_argument);
  tools::makeDataRoot(dir / "C", {1, 1});
  EXPECT_THROW(tools::makeDataRoot(dir / "C", {1, 1}), std::runtime_error);
}

}  // namespace
}  // namespace kav
