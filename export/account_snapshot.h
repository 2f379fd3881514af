// Everything the export reads of one account, read once and checked: the
// investments with their headers and the bytes of their data files, and
// the portfolio. The transactions stay as stored (46 bytes each) and are
// read one at a time as they are written out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/investment_files.h"
#include "export/account_registry.h"
#include "portfolio/portfolio_file.h"

namespace kav {

class InvestmentSnapshot {
 public:
  // `records`: the data file's bytes, a whole number of records.
  InvestmentSnapshot(std::string fileName, InvestmentHeader header, std::string records);

  std::string fileName;  // the header file's name, upper case: "S1"
  InvestmentType type;
  InvestmentHeader header;
  std::string account;   // "assets:investments:S1"
  std::string records;

  long transactionCount() const { return static_cast<long>(records.size() / TransactionRecord::kLength); }
};

struct AccountSnapshot {
  ExportedAccount account;
  // Stocks, bonds, fixed and appreciable investments, each kind by number.
  std::vector<InvestmentSnapshot> investments;
  std::vector<PortfolioRecord> portfolio;  // empty when the account has none
};

// Reads account `number` of `dataRoot` (a link to the data root is
// followed, once; links inside it are refused). The investments are the
// header files of the account directory; an empty one is what an
// interrupted creation leaves and, as for the program, no investment,
// unless the portfolio holds it. ExportError for a link, a missing data
// file, a file that is not whole records, a header with no name, or an
// investment on the portfolio whose header is missing, empty or no file.
AccountSnapshot readAccountSnapshot(const fs::path& dataRoot, int number);

// The record an investment is on in the portfolio: the first of its name
// with a market value that is not zero; null when it is on none.
const PortfolioRecord* portfolioRecordOf(const AccountSnapshot& account, std::string_view fileName);

}  // namespace kav
