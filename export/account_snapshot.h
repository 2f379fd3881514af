// Everything the export reads of one account, read once and checked: the
// investments with their headers and transactions, and the portfolio.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/investment_files.h"
#include "export/account_registry.h"
#include "portfolio/portfolio_file.h"

namespace kav {

struct InvestmentSnapshot {
  std::string fileName;  // the header file's name, upper case: "S1"
  InvestmentType type = InvestmentType::Stock;
  InvestmentHeader header;
  std::vector<TransactionRecord> transactions;  // record n at index n - 1
};

struct AccountSnapshot {
  ExportedAccount account;
  // Stocks, bonds, fixed and appreciable investments, each kind by number.
  std::vector<InvestmentSnapshot> investments;
  std::vector<PortfolioRecord> portfolio;  // empty when the account has none
};

// Reads account `number` of `dataRoot`. The investments are the header
// files of the account directory; an empty one is what an interrupted
// creation leaves and, as for the program, no investment. ExportError for
// a missing data file, a file that is not whole records, or a header with
// no name.
AccountSnapshot readAccountSnapshot(const fs::path& dataRoot, int number);

// The record an investment is on in the portfolio: the first of its name
// with a market value that is not zero; null when it is on none.
const PortfolioRecord* portfolioRecordOf(const AccountSnapshot& account, std::string_view fileName);

}  // namespace kav
