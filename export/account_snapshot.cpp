// Reading an account's files through their layouts, read-only.
#include "export/account_snapshot.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "export/read_only_records.h"

namespace kav {

namespace {

// The header file names of the directory, upper case, each once, in the
// order of the types and then of their numbers.
std::vector<std::string> headerFileNames(const fs::path& directory) {
  std::map<std::tuple<int, long, std::string>, std::string> ordered;
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = upperCase(it->path().filename().string());
    const auto proper = checkInvestmentFileName(name);
    if (!proper || !it->is_regular_file(ec)) continue;
    const auto type = typeOfFileName(name);
    ordered.emplace(std::tuple{static_cast<int>(*type), std::stol(name.substr(1)), name}, name);
  }
  if (ec) throw ExportError("cannot read the directory " + directory.string() + ": " + ec.message());
  std::vector<std::string> names;
  for (auto& [key, name] : ordered) names.push_back(name);
  return names;
}

std::optional<InvestmentSnapshot> readInvestment(const fs::path& directory, const std::string& name) {
  const auto headerPath = existingFile(directory, name);
  if (!headerPath) return std::nullopt;
  const std::string headerBytes = readFileBytes(*headerPath);
  if (headerBytes.empty()) return std::nullopt;
  const std::string what = "the header file " + name;
  if (headerBytes.size() < static_cast<std::size_t>(InvestmentHeader::kLength))
    throw ExportError(what + " is damaged: it is " + std::to_string(headerBytes.size()) + " bytes long, not " +
                      std::to_string(InvestmentHeader::kLength));
  if (headerBytes.front() == '\0') throw ExportError(what + " is damaged: its record has no issue name");

  InvestmentSnapshot investment;
  investment.fileName = name;
  investment.type = *typeOfFileName(name);
  investment.header = recordAt<InvestmentHeader>(headerBytes, 1);
  const std::string dataName = dataFileName(name);
  const auto dataPath = existingFile(directory, dataName);
  if (!dataPath) throw ExportError("the data file " + dataName + " of investment " + name + " is missing");
  investment.transactions = wholeRecords<TransactionRecord>(readFileBytes(*dataPath), "the data file " + dataName);
  return investment;
}

}  // namespace

AccountSnapshot readAccountSnapshot(const fs::path& dataRoot, int number) {
  AccountSnapshot snapshot;
  snapshot.account = findExportedAccount(dataRoot, number);
  const fs::path& directory = snapshot.account.directory;
  // The names differ only in case from the files they came from, which
  // are found again whatever their case.
  for (const std::string& name : headerFileNames(directory))
    if (auto investment = readInvestment(directory, name)) snapshot.investments.push_back(std::move(*investment));
  if (const auto portfolio = existingFile(directory, portfolio_layout::kFileName))
    snapshot.portfolio =
        wholeRecords<PortfolioRecord>(readFileBytes(*portfolio), std::string("the portfolio file ") +
                                                                     portfolio_layout::kFileName);
  return snapshot;
}

const PortfolioRecord* portfolioRecordOf(const AccountSnapshot& account, std::string_view fileName) {
  std::string padded(fileName.substr(0, portfolio_layout::fileName.width));
  padded.resize(portfolio_layout::fileName.width, ' ');
  const auto found = std::find_if(account.portfolio.begin(), account.portfolio.end(), [&](const PortfolioRecord& r) {
    return r.onPortfolio() && r.fileName == padded;
  });
  return found == account.portfolio.end() ? nullptr : &*found;
}

}  // namespace kav
