// Everything the export reads of one account, read once and checked: the
// investments with their headers and their data files, and the portfolio.
// The transactions stay as stored (46 bytes each): held in memory, or, for
// a reader that goes through them in parts, left in their files, which
// stay found and are read again in parts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/investment_files.h"
#include "export/account_registry.h"
#include "portfolio/portfolio_file.h"

namespace kav {

// A data file left where it is: its directory, kept open, its entry and
// the file as it was found, which every later read must still find.
struct RecordsInFile {
  std::shared_ptr<const ReadOnlyDirectory> directory;
  DirectoryEntry entry;
  FileIdentity identity;
  std::string what;  // "the data file XS1"
};

class InvestmentSnapshot {
 public:
  // `records`: the data file's bytes, a whole number of records.
  InvestmentSnapshot(std::string fileName, InvestmentHeader header, std::string records);
  // The records left in their file, a whole number of them.
  InvestmentSnapshot(std::string fileName, InvestmentHeader header, RecordsInFile file);

  std::string fileName;  // the header file's name, upper case: "S1"
  InvestmentType type;
  InvestmentHeader header;
  std::string account;   // "assets:investments:S1"
  std::string records;   // empty when they are left in their file
  std::optional<RecordsInFile> inFile;

  long transactionCount() const {
    const auto bytes = inFile ? static_cast<std::size_t>(inFile->identity.size) : records.size();
    return static_cast<long>(bytes / TransactionRecord::kLength);
  }
};

enum class Records { Held, LeftInFiles };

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
// With Records::LeftInFiles the data files are checked and left where
// they are, so that the memory needed does not grow with the account.
AccountSnapshot readAccountSnapshot(const fs::path& dataRoot, int number, Records records = Records::Held);

// The record an investment is on in the portfolio: the first of its name
// with a market value that is not zero; null when it is on none.
const PortfolioRecord* portfolioRecordOf(const AccountSnapshot& account, std::string_view fileName);

}  // namespace kav
