// The journal of the scripted account: its text, hledger and ledger
// reading it without errors, the units per investment equal to the
// holdings the portfolio records, and the two tools agreeing on every
// balance. Edge cases that the menus cannot make are checked the same way
// on files written directly.
#include "export/journal_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "export/account_snapshot.h"
#include "records/format_using.h"
#include "records/mbf.h"
#include "tests/export/accounting_tools.h"
#include "tests/export/export_fixture.h"
#include "tests/export/export_scenario.h"

namespace kav {
namespace {

using testing::Balances;
using testing::readBytes;
using testing::runTool;
using testing::TempDir;

constexpr const char* kToday = "01-02-2026";

// Both tools' balances, commodity by commodity, the same to the cent.
void expectToolsAgree(const std::string& journal) {
  const Balances fromHledger = testing::hledgerBalances(journal);
  const Balances fromLedger = testing::ledgerBalances(journal);
  EXPECT_FALSE(fromHledger.empty());
  Balances all = fromHledger;
  all.insert(fromLedger.begin(), fromLedger.end());
  for (const auto& [key, value] : all) {
    const double h = fromHledger.count(key) ? fromHledger.at(key) : 0;
    const double l = fromLedger.count(key) ? fromLedger.at(key) : 0;
    EXPECT_NEAR(h, l, 0.005) << key.first << " in " << key.second << " (hledger " << h << ", ledger " << l << ")";
  }
}

// Both tools read the journal with no error and no warning.
void expectToolsRead(const std::string& journal) {
  const auto strict = runTool("hledger -f '" + journal + "' check --strict");
  EXPECT_EQ(strict.status, 0) << strict.output;
  EXPECT_EQ(strict.output, "");
  const auto ledger = runTool("ledger -f '" + journal + "' bal");
  EXPECT_EQ(ledger.status, 0) << ledger.output;
  EXPECT_EQ(ledger.output.find("rror"), std::string::npos) << ledger.output;
  EXPECT_EQ(ledger.output.find("arning"), std::string::npos) << ledger.output;
}

struct Exported {
  TempDir dir;
  std::string journal;
  fs::path file;
};

void exportScenario(Exported& e) {
  const fs::path root = e.dir / "VORUR";
  testing::makeExportScenario(root);
  e.journal = journalText(readAccountSnapshot(root, 1), kToday);
  e.file = e.dir / "account.journal";
  testing::writeBytes(e.file, e.journal);
}

TEST(JournalExport, TheScriptedAccount) {
  Exported e;
  exportScenario(e);
  testing::expectGolden("export_journal", e.journal);
}

TEST(JournalExport, HledgerAndLedgerReadIt) {
  KAVELTO_SKIP_WITHOUT("hledger", "hledger");
  KAVELTO_SKIP_WITHOUT("ledger", "ledger");
  Exported e;
  exportScenario(e);
  const auto check = runTool("hledger -f '" + e.file.string() + "' check");
  EXPECT_EQ(check.status, 0) << check.output;
  expectToolsRead(e.file.string());
  expectToolsAgree(e.file.string());
}

TEST(JournalExport, UnitsPerInvestmentAreThePortfolioHoldings) {
  KAVELTO_SKIP_WITHOUT("hledger", "hledger");
  Exported e;
  exportScenario(e);
  const Balances balances = testing::hledgerBalances(e.file.string(), "assets:investments");
  const AccountSnapshot snapshot = readAccountSnapshot(e.dir / "VORUR", 1);
  ASSERT_EQ(snapshot.investments.size(), 5u);
  for (const InvestmentSnapshot& investment : snapshot.investments) {
    SCOPED_TRACE(investment.fileName);
    const PortfolioRecord* record = portfolioRecordOf(snapshot, investment.fileName);
    ASSERT_NE(record, nullptr);
    const auto key = std::pair{"assets:investments:" + investment.fileName, investment.fileName};
    ASSERT_EQ(balances.count(key), 1u);
    // The portfolio keeps single precision.
    EXPECT_NEAR(balances.at(key), record->holdings, 1e-6 * std::abs(record->holdings));
  }
  // And valued at the portfolio's prices, each is its market value there.
  const auto valued = runTool("hledger -f '" + e.file.string() + "' bal assets:investments -V --flat --layout=bare "
                              "--no-total -O csv");
  ASSERT_EQ(valued.status, 0) << valued.output;
  for (const char* row : {"\"assets:investments:S1\",\"$\",\"2700.00\"", "\"assets:investments:S2\",\"$\",\"2157.75\"",
                          "\"assets:investments:B1\",\"$\",\"5050.00\"", "\"assets:investments:D1\",\"$\",\"650.00\"",
                          "\"assets:investments:P1\",\"$\",\"53900.00\""})
    EXPECT_NE(valued.output.find(row), std::string::npos) << row << "\n" << valued.output;
}

// The price of each investment values its units as the portfolio report
// does, to the cent, in both tools. The figures are chosen so that the
// recorded single-precision prices rounded to six decimals would not.
TEST(JournalExport, MarketValuesAreThePortfolioReportsToTheCent) {
  KAVELTO_SKIP_WITHOUT("hledger", "hledger");
  KAVELTO_SKIP_WITHOUT("ledger", "ledger");
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRegistry(root, {"VALUES"});
  const fs::path account = root / "ACNT1";
  const struct {
    const char* file;
    const char* units;
    double price;  // as the portfolio stores it, in single precision
    InvestmentType type;
  } kCases[] = {
      {"S1", "1000000", 0.123456789, InvestmentType::Stock},
      {"B1", "300000", 0.98765432, InvestmentType::Bond},
      {"D1", "250000", 1.0123457, InvestmentType::Fixed},
      {"P1", "45000", 1.3555555, InvestmentType::Appreciable},  // 35.55555 % appreciation
  };
  std::vector<PortfolioRecord> portfolio;
  for (const auto& c : kCases) {
    testing::writeInvestment(account, c.file, std::string("ISSUE ") + c.file, 'N', {{"01/02/90", c.units, "1", "", ""}});
    const double units = std::stod(c.units), price = toSingle(c.price);
    portfolio.push_back(
        PortfolioRecord{std::string("ISSUE ") + c.file, units, units, price, price, c.type, c.file, "3"});
  }
  testing::writeAccountPortfolio(account, portfolio);
  const fs::path file = dir / "values.journal";
  testing::writeBytes(file, journalText(readAccountSnapshot(root, 1), kToday));

  const auto valued = [&](const std::string& tool) {
    const std::string command =
        tool == "hledger" ? "hledger -f '" + file.string() + "' bal assets:investments -V --flat --no-total -O csv"
                          : "ledger -f '" + file.string() +
                                "' bal assets:investments -V --flat --no-total --balance-format "
                                "'%(account),%(quantity(scrub(display_total)))\\n'";
    const auto run = runTool(command);
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
  };
  const std::string hledger = valued("hledger"), ledger = valued("ledger");
  for (std::size_t i = 0; i < std::size(kCases); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.file);
    // What the portfolio report shows, without its grouping.
    std::string shown = formatUsing("##,###,###.##", portfolio[i].marketValue());
    std::erase_if(shown, [](char ch) { return ch == ',' || ch == ' '; });
    const std::string rounded = formatUsing("###########.######", portfolio[i].valuationPrice);
    EXPECT_NE(formatUsing("###########.##", std::stod(c.units) * std::stod(rounded)).find(shown), 0u)
        << "six decimals would give the same value; the case shows nothing";
    const std::string name = std::string("assets:investments:") + c.file;
    EXPECT_NE(hledger.find("\"" + name + "\",\"$" + shown + "\""), std::string::npos) << shown << "\n" << hledger;
    const std::size_t at = ledger.find(name + ",");
    ASSERT_NE(at, std::string::npos) << ledger;
    EXPECT_NEAR(std::stod(ledger.substr(at + name.size() + 1)), std::stod(shown), 0.004) << ledger;
  }
}

// Histories the menus do not make: units at a negative or no price, units
// implied by a price, closings with something left, a stock sold out,
// issue names with a semicolon and characters beyond ASCII.
TEST(JournalExport, ToolsReadTheUnusualCasesAlike) {
  KAVELTO_SKIP_WITHOUT("hledger", "hledger");
  KAVELTO_SKIP_WITHOUT("ledger", "ledger");
  TempDir dir;
  const fs::path root = dir / "VORUR";
  testing::writeRegistry(root, {"EDGE CASES"});
  const fs::path account = root / "ACNT1";
  testing::writeInvestment(account, "S1", "ODD; PRICES \x84 CO.", 'N',
                           {{"01/01/90", "100", "10", "5", ""}, {"02/01/90", "-100", "12", "5", ""},
                            {"03/01/90", "5", "-2", "", ""}, {"04/01/90", "3", "", "", ""},
                            {"05/01/90", "33.333", "10.125", "", ""}, {"06/01/90", "", "", "", ""}});
  testing::writeInvestment(account, "S2", "IMPLIED", 'Y',
                           {{"01/01/90", "", "7.5", "", "25"}, {"02/01/90", "4", "", "", "-8"}});
  testing::writeInvestment(account, "D1", "CLOSED AT A LOSS", 'N',
                           {{"01/01/90", "1000", "1", "20", ""}, {"06/01/90", "-900", "1", ".001", ""}});
  testing::writeInvestment(account, "P1", "CLOSED AT A GAIN", 'N',
                           {{"01/01/90", "200", "1", "", ""}, {"06/01/90", "-250", "1", ".001", ""}});
  testing::writeInvestment(account, "B1", "NOTHING YET", 'N', {});
  const std::string journal = journalText(readAccountSnapshot(root, 1), kToday);
  const fs::path file = dir / "edge.journal";
  testing::writeBytes(file, journal);
  expectToolsRead(file.string());
  expectToolsAgree(file.string());
  const Balances balances = testing::hledgerBalances(file.string());
  EXPECT_NEAR(balances.at({"assets:investments:D1", "D1"}), -20.001, 1e-9);  // what the portfolio would hold
  EXPECT_NEAR(balances.at({"income:gains", "$"}), 100 - 50, 1e-9);          // a loss of 100, a gain of 50
  EXPECT_EQ(balances.count({"assets:investments:P1", "P1"}), 0u);
  EXPECT_NE(journal.find("commodity \"S1\"  ; ODD; PRICES \xC3\xA4 CO."), std::string::npos);
  EXPECT_NE(journal.find(" S1 ODD, PRICES \xC3\xA4 CO.: buy\n"), std::string::npos);
}

// The journal only looks at the records of an investment in units whose
// figures are all plain, and adds up its holdings as it writes: the text,
// or the refusal, must be the reading's, on accounts of damaged and
// extreme records of every type, and prices that may be refused.
TEST(JournalExport, LookingAtPlainRecordsTellsWhatReadingThemTells) {
  std::mt19937 random(20261229);
  auto pick = [&](const auto& from) { return from[std::uniform_int_distribution<std::size_t>(0, std::size(from) - 1)(random)]; };
  const char* const kDates[] = {"03/15/91", "07/04/90", "01/02/88", "12/31/99", "02/30/01"};
  const char* const kUnits[] = {"10", "-5", "2.5", "", "1E-17", "9E17", "-.0000001", "99999999999", "1E30", "0"};
  const char* const kPrices[] = {"2.5", "10", "", "-3", ".00000001", "1E-15", "99999999", "0"};
  const char* const kSmall[] = {"", "", "1", ".001", "25", "-2", "1E-30", "9E8", "0"};
  const double kValuations[] = {1.5, 0.123456789, 1e30, 0, -2, std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};
  const struct {
    const char* file;
    InvestmentType type;
  } kKinds[] = {{"S", InvestmentType::Stock}, {"B", InvestmentType::Bond}, {"D", InvestmentType::Fixed},
                {"P", InvestmentType::Appreciable}};
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    AccountSnapshot snapshot;
    snapshot.account.number = 1;
    // Mostly calm figures, the odd one at an edge.
    const bool calm = round % 3 != 0;
    for (int i = 0; i < 4; ++i) {
      const auto& kind = pick(kKinds);
      const std::string name = kind.file + std::to_string(i + 1);
      std::string bytes;
      for (int n = 0; n < 8; ++n) {
        const bool edge = !calm && std::uniform_int_distribution<int>(0, 5)(random) == 0;
        bytes += testing::recordBytes(TransactionRecord{
            edge ? pick(kDates) : "03/15/91", edge ? pick(kUnits) : "10",
            edge ? pick(kPrices) : "2.5", edge ? pick(kSmall) : n == (round % 4 < 2 ? 7 : n % 3 * 8) ? "1" : "",
            edge ? pick(kSmall) : n == (round % 8 < 4 ? 6 : n % 4 * 8) ? "25" : ""});
      }
      snapshot.investments.emplace_back(
          name, InvestmentHeader{"ISSUE " + name, "OWNER", "3", "", "", std::string(1, round % 2 ? 'Y' : 'N') + " "},
          bytes);
      const double valuation = calm ? 1.5 : pick(kValuations);
      const double holdings = round % 5 == 0 ? 1e-30 : 100;
      snapshot.portfolio.push_back(
          PortfolioRecord{"ISSUE " + name, holdings, holdings, valuation, valuation, kind.type, name, "3"});
    }
    auto outcome = [&](bool look) {
      try {
        const JournalExport journal(snapshot, kToday, look);
        TextOutput text;
        journal.write(text.output());
        return text.take();
      } catch (const ExportError& e) {
        return std::string("refused: ") + e.what();
      }
    };
    const std::string read = outcome(false);
    EXPECT_EQ(outcome(true), read) << "round " << round;
    refused += read.starts_with("refused: ");
  }
  EXPECT_GT(refused, 20);
  EXPECT_LT(refused, 250);
}

// The keys' sort against the library's, on keys of every width, runs
// already in order and keys that repeat.
TEST(JournalExport, EntryKeysSortAsTheLibrarySortsThem) {
  std::mt19937_64 random(2512);
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::uint64_t> keys(std::uniform_int_distribution<std::size_t>(0, 3000)(random));
    const int bits = std::uniform_int_distribution<int>(1, 64)(random);
    for (std::uint64_t& key : keys) key = bits == 64 ? random() : random() & ((std::uint64_t{1} << bits) - 1);
    if (round % 3 == 1) std::sort(keys.begin(), keys.begin() + static_cast<long>(keys.size() / 2));
    if (round % 3 == 2)
      for (std::size_t i = 1; i < keys.size(); i += 2) keys[i] = keys[i - 1];
    std::vector<std::uint64_t> expected = keys;
    std::sort(expected.begin(), expected.end());
    sortEntryKeys(keys);
    EXPECT_EQ(keys, expected);
  }
}

}  // namespace
}  // namespace kav
