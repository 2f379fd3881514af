// The data-root generator: transactions from a seeded dice, written with the
// investment-file operations; the portfolio records valued by the same pass
// recording uses.
#include "tools/data_root_generator.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <sstream>
#include <stdexcept>

#include "core/investment_files.h"
#include "core/store_record.h"
#include "portfolio/portfolio_file.h"
#include "portfolio/recorded_record.h"
#include "portfolio/valuation.h"
#include "terminal/headless_terminal.h"

namespace kav::tools {

namespace {

// std::mt19937's sequence is fixed by the standard, the library's
// distributions are not: ranges are cut from the raw numbers here so that
// every machine makes the same files.
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  long between(long low, long high) {
    return low + static_cast<long>(engine_() % static_cast<std::uint32_t>(high - low + 1));
  }
  bool percent(int chance) { return between(1, 100) <= chance; }
  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& items) {
    return items[static_cast<std::size_t>(between(0, N - 1))];
  }

 private:
  std::mt19937 engine_;
};

// A number as the user types it: its decimal text without the leading blank.
std::string typed(double value) {
  std::string text = numberText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}
double cents(long c) { return static_cast<double>(c) / 100; }

// Month k (from 0) of a history that starts in January 1970.
std::string dateOfMonth(int k, Dice& dice) {
  char text[9];
  std::snprintf(text, sizeof text, "%02d/%02ld/%02d", k % 12 + 1, dice.between(1, 28), (70 + k / 12) % 100);
  return text;
}

constexpr std::array<const char*, 12> kNames = {"NORTHERN", "ATLAS",   "PIONEER", "SUMMIT", "HARBOR", "KEYSTONE",
                                                "FRONTIER", "GRANITE", "LIBERTY", "CEDAR",  "BEACON", "MERIDIAN"};
constexpr std::array<const char*, 4> kOwners = {"JOINT", "SELF", "SPOUSE", "FAMILY TRUST"};

InvestmentHeader makeHeader(InvestmentType type, int index, Dice& dice) {
  static constexpr std::array<const char*, 4> kKinds = {"INDUSTRIES INC.", "MUNI BOND", "SAVINGS CERT.",
                                                        "RENTAL PROPERTY"};
  InvestmentHeader h;
  h.issueName = std::string(dice.pick(kNames)) + " " + kKinds[static_cast<int>(type)] + " " + std::to_string(index);
  h.owner = dice.pick(kOwners);
  h.riskFactor = std::to_string(dice.between(1, 7));
  h.comment1 = "HELD SINCE 1970, ACCOUNT NO. " + std::to_string(dice.between(1000, 9999));
  h.comment2 = dice.percent(50) ? "" : "REVIEW EVERY YEAR";
  h.reinvestFlag = dice.percent(50) ? "Y " : "N ";
  return h;
}

// Stocks and bonds: purchases, sales of at most half the holding, and
// dividends or interest (reinvested as units when the header says so).
std::vector<TransactionRecord> unitTransactions(InvestmentType type, bool reinvests, int count, Dice& dice,
                                                long& lastPriceCents) {
  const bool bond = type == InvestmentType::Bond;
  long price = bond ? dice.between(9000, 11000) : dice.between(1000, 8000);
  double held = 0;
  std::vector<TransactionRecord> records;
  for (int k = 0; k < count; ++k) {
    const long move = bond ? dice.between(-10, 10) : dice.between(-50, 60);
    price = std::clamp(price + price * move / 1000, bond ? 8000L : 100L, bond ? 12000L : 30000L);
    TransactionRecord r;
    r.date = dateOfMonth(k, dice);
    const long roll = dice.between(1, 100);
    if (held < 2 || roll <= 45) {
      const long units = bond ? dice.between(1, 20) : dice.between(5, 60);
      r.amount = typed(static_cast<double>(units));
      r.unitPrice = typed(cents(price));
      r.commission = typed(cents(dice.between(500, 4500)));
      held += static_cast<double>(units);
    } else if (roll <= 60) {
      const long units = dice.between(1, static_cast<long>(held / 2));
      // A sale is stored as the negated amount the program computes.
      r.amount = numberText(-static_cast<double>(units));
      r.unitPrice = typed(cents(price));
      r.commission = typed(cents(dice.between(500, 4500)));
      held -= static_cast<double>(units);
    } else {
      const long earned = dice.between(1000, 40000);
      r.earnings = typed(cents(earned));
      if (reinvests) {
        const double units = cents(std::max(1L, earned * 100 / price));
        r.amount = typed(units);
        held += units;
      }
    }
    records.push_back(r);
  }
  lastPriceCents = price;
  return records;
}

// Fixed and appreciable investments: dollars invested and returned (a
// return never more than a third of what is in), and income, part of it
// sometimes a return of capital.
std::vector<TransactionRecord> dollarTransactions(InvestmentType type, int count, Dice& dice) {
  const bool property = type == InvestmentType::Appreciable;
  double in = 0;
  std::vector<TransactionRecord> records;
  for (int k = 0; k < count; ++k) {
    TransactionRecord r;
    r.date = dateOfMonth(k, dice);
    const long roll = dice.between(1, 100);
    if (in < 100 || roll <= 40) {
      const long dollars = property ? dice.between(1000, 20000) : dice.between(500, 5000);
      r.amount = typed(static_cast<double>(dollars));
      r.unitPrice = "1";
      if (dice.percent(60)) r.commission = typed(cents(dice.between(100, 2500)));
      in += static_cast<double>(dollars);
    } else if (roll <= 50) {
      const long dollars = dice.between(1, static_cast<long>(in / 3));
      r.amount = numberText(-static_cast<double>(dollars));
      r.unitPrice = "1";
      in -= static_cast<double>(dollars);
    } else {
      const long earned = dice.between(2000, 90000);
      if (dice.percent(25)) {
        const long portion = dice.between(100, earned / 2);
        r.amount = numberText(-cents(portion));
        r.earnings = numberText(cents(earned - portion));
        in -= cents(portion);
      } else {
        r.earnings = typed(cents(earned));
      }
    }
    records.push_back(r);
  }
  return records;
}

// What recording writes for the answers given, as they would be typed (the
// test of this generator re-records and compares).
PortfolioRecord portfolioRecordFor(const std::string& name, const InvestmentHeader& header,
                                   const InvestmentValue& value, const std::vector<std::string>& answers) {
  PriceAnswers typed;
  const InvestmentType type = investmentTypeOf(name);
  if (isUnitType(type)) {
    typed.marketPrice = parseNumber(answers.at(0));
  } else if (type == InvestmentType::Appreciable) {
    typed.appreciation = parseNumber(answers.at(0));
    typed.mortgageAnswer = parseNumber(answers.at(1));
    if (typed.mortgageAnswer != 0) typed.purchasePrice = parseNumber(answers.at(2));
  }
  return recordedPortfolioRecord(name, header, value, typed);
}

void checkSize(const DataRootSize& size) {
  if (size.perType < 1 || size.perType > kMaxPerType)
    throw std::invalid_argument("investments per type must be 1 to " + std::to_string(kMaxPerType));
  if (size.transactions < 1 || size.transactions > kMaxTransactions)
    throw std::invalid_argument("transactions per investment must be 1 to " + std::to_string(kMaxTransactions));
  if (size.accountName.size() > store::kNameLength)
    throw std::invalid_argument("the account name is limited to 29 characters");
}

}  // namespace

GeneratedAccount makeDataRoot(const fs::path& dataRoot, const DataRootSize& size) {
  checkSize(size);
  prepareDataRoot(dataRoot);
  const fs::path storePath = resolveFileName(dataRoot, store::kFileName);
  if (fs::exists(storePath) && fs::file_size(storePath) > 0)
    throw std::runtime_error("the data root already holds accounts: " + dataRoot.string());

  // The file operations take the program's context; nothing here reads a
  // key or prints.
  HeadlessTerminal terminal({});
  Console console(terminal);
  PrinterPort printer("/dev/null");
  IoContext io(console, printer, dataRoot, "01-01-2000");

  GeneratedAccount account;
  {
    StoreFile registry(io.files, dataRoot);
    registry.write(account.accountNumber, size.accountName, account.accountNumber);
  }
  const std::string directory = accountDirectoryName(account.accountNumber);
  if (!directoryExists(dataRoot, directory)) createDirectory(dataRoot, directory);
  io.dirs.changeInto(directory);
  account.directory = io.dirs.current();

  Dice dice(20260102u + static_cast<std::uint32_t>(size.perType * 1000 + size.transactions));
  // Created in turn, a stock, a bond, a fixed and an appreciable one, so
  // the portfolio mixes the types as a real account's would.
  for (int index = 1; index <= size.perType; ++index) {
    for (const InvestmentType type : kInvestmentTypes) {
      const auto name = allocateFileNumber(io, type);
      if (!name) throw std::runtime_error("no free file number for " + registryName(type));
      const InvestmentHeader header = makeHeader(type, index, dice);
      writeInvestmentHeader(io, *name, header);

      GeneratedInvestment made;
      made.name = *name;
      made.type = type;
      long lastPrice = 0;
      const std::vector<TransactionRecord> records =
          isUnitType(type) ? unitTransactions(type, header.reinvests(), size.transactions, dice, lastPrice)
                                        : dollarTransactions(type, size.transactions, dice);
      {
        TransactionFile data(io, *name);
        for (const TransactionRecord& r : records) data.write(data.nextNumber(), r);
      }
      made.listedRows = static_cast<long>(records.size());

      if (isUnitType(type)) {
        made.priceAnswers = {typed(cents(lastPrice + lastPrice * dice.between(-30, 30) / 1000))};
      } else if (type == InvestmentType::Appreciable) {
        made.priceAnswers = {typed(static_cast<double>(dice.between(-50, 400)) / 10)};
        if (index % 2 == 0) {
          made.priceAnswers.push_back("1");
          made.priceAnswers.push_back(typed(static_cast<double>(dice.between(50, 400) * 1000)));
        } else {
          made.priceAnswers.push_back("");
        }
      }
      const InvestmentValue value = valueInvestment(io, *name, type, header.reinvests());
      PortfolioFile portfolio(io);
      portfolio.write(portfolio.recordCount() + 1, portfolioRecordFor(*name, header, value, made.priceAnswers));
      account.investments.push_back(std::move(made));
    }
  }
  io.closeAllFiles();

  for (const fs::path& dir : {dataRoot, account.directory}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      ++account.files;
      account.bytes += static_cast<long>(entry.file_size());
    }
  }
  return account;
}

std::string manifestText(const GeneratedAccount& account) {
  std::ostringstream out;
  for (const GeneratedInvestment& inv : account.investments) {
    out << inv.name << ' ' << fileLetter(inv.type) << ' ' << inv.listedRows << ' ';
    for (const std::string& answer : inv.priceAnswers) out << answer << ';';
    out << '\n';
  }
  return out.str();
}

}  // namespace kav::tools
