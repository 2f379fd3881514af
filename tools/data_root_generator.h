// Makes data roots for measuring and trying the program on accounts of any
// size up to the largest one: an account registry with one account whose
// directory holds N investments of each of the four types, each with M
// dated transactions (purchases, sales and income), and a portfolio with
// every investment recorded at the prices listed in the manifest. Every
// file is written through the program's own record layouts and operations,
// so the bytes are those the program itself would leave.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/investment_files.h"

namespace kav::tools {

namespace fs = std::filesystem;

// The largest account: every file number of every type in use, and as many
// transactions as the rate of return can take (30 years of monthly entries).
inline constexpr int kMaxPerType = 99;
inline constexpr int kMaxTransactions = 360;

struct DataRootSize {
  int perType = kMaxPerType;
  int transactions = kMaxTransactions;
  std::string accountName = "LARGEST ACCOUNT";
};

// One investment as a key script needs it.
struct GeneratedInvestment {
  std::string name;   // header file name, e.g. "S12"
  InvestmentType type = InvestmentType::Stock;
  long listedRows = 0;  // rows a report lists (no record is deleted)
  // The answers to the price questions of recording and of the reports, in
  // the order they are asked (an empty answer is Enter alone). Typing them
  // when recording writes the record that is already in the portfolio.
  std::vector<std::string> priceAnswers;
};

struct GeneratedAccount {
  int accountNumber = 1;
  fs::path directory;  // the account directory
  std::vector<GeneratedInvestment> investments;  // in portfolio record order
  long files = 0;      // files written, the registry included
  long bytes = 0;
};

// Writes account 1 into `dataRoot` (created when missing). Throws
// std::invalid_argument for a size out of range and std::runtime_error
// when the data root already holds an account registry; the same size
// always gives the same bytes.
GeneratedAccount makeDataRoot(const fs::path& dataRoot, const DataRootSize& size);

// One line per investment: name, type letter, listed rows and the price
// answers, each answer followed by ";" (fields separated by one blank).
std::string manifestText(const GeneratedAccount& account);

}  // namespace kav::tools
