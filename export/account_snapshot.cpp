// Reading an account's files through their layouts, read-only.
#include "export/account_snapshot.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "export/exported_transactions.h"
#include "export/read_only_records.h"

namespace kav {

// Gathers one account into a snapshot: the registry entry is found first, then the directory's
// header files are sorted and each is read with its data file, then the portfolio is read and
// checked against the investments found. Transactions are either copied into the snapshot or left
// in their files with the identity they had when checked. Damage ends the reading with an
// ExportError, so a caller never gets a partial snapshot. The constructors take a file name that
// has already passed the name check, since the type is taken from it unconditionally.
InvestmentSnapshot::InvestmentSnapshot(std::string name, InvestmentHeader h, std::string bytes)
    : fileName(std::move(name)),
      type(*typeOfFileName(fileName)),
      header(std::move(h)),
      account(investmentAccount(fileName)),
      records(std::move(bytes)) {}

InvestmentSnapshot::InvestmentSnapshot(std::string name, InvestmentHeader h, RecordsInFile file)
    : InvestmentSnapshot(std::move(name), std::move(h), std::string()) {
  // Once this is set, the transaction count comes from the file's size and no longer from the
  // empty `records`.
  inFile = std::move(file);
}

namespace {

// The header entries of the directory, each once, in the order of the
// types and then of their numbers, with their upper-case names.
std::vector<std::pair<std::string, DirectoryEntry>> headerEntries(const ReadOnlyDirectory& directory) {
  // The number is compared as a number, so S2 comes before S10, which the order of the names alone
  // would reverse.
  std::map<std::tuple<int, long, std::string>, std::pair<std::string, DirectoryEntry>> ordered;
  for (const DirectoryEntry& entry : directory.entries()) {
    const std::string name = upperCase(entry.name);
    // This check must stay ahead of the key below, which takes the type and the digits from the
    // name without testing either.
    if (!checkInvestmentFileName(name)) continue;
    // Names that differ only in case, such as s1 and S1, make the same key; emplace keeps the
    // first and drops the other.
    ordered.emplace(std::tuple{static_cast<int>(*typeOfFileName(name)), std::stol(name.substr(1)), name},
                    std::pair{name, entry});
  }
  std::vector<std::pair<std::string, DirectoryEntry>> entries;
  for (auto& [key, entry] : ordered) entries.push_back(std::move(entry));
  return entries;
}

// Nothing for what an interrupted creation leaves: an empty header.
std::optional<InvestmentSnapshot> readInvestment(const std::shared_ptr<const ReadOnlyDirectory>& shared,
                                                 const std::string& name, const DirectoryEntry& entry, Records held) {
  const ReadOnlyDirectory& directory = *shared;
  const std::string what = "the header file " + name;
  // A directory in a header's place holds no investment; a link is refused.
  if (entry.kind == EntryKind::Directory) return std::nullopt;
  const std::string headerBytes = directory.read(entry, what);
  // Tested before the length, which would report an empty header as damaged. If the portfolio
  // holds this investment, the later portfolio check still refuses it.
  if (headerBytes.empty()) return std::nullopt;
  // Only a short header is refused; of a longer one just the first record is used.
  if (headerBytes.size() < static_cast<std::size_t>(InvestmentHeader::kLength))
    throw ExportError(what + " is damaged: it is " + std::to_string(headerBytes.size()) + " bytes long, not " +
                      std::to_string(InvestmentHeader::kLength));
  if (headerBytes.front() == '\0') throw ExportError(what + " is damaged: its record has no issue name");

  const std::string dataName = dataFileName(name);
  const DirectoryEntry data = directory.find(dataName);
  if (data.kind == EntryKind::Missing)
    throw ExportError("the data file " + dataName + " of investment " + name + " is missing");
  const std::string dataWhat = "the data file " + dataName;
  InvestmentHeader header = recordAt<InvestmentHeader>(headerBytes, 1);
  if (held == Records::LeftInFiles) {
    // Only the size is needed to check for whole records, so the data is not loaded. The identity
    // goes into the snapshot for later reads to compare with.
    const FileIdentity identity = directory.identify(data, dataWhat);
    requireWholeRecords<TransactionRecord>(static_cast<std::size_t>(identity.size), dataWhat);
    return InvestmentSnapshot(name, std::move(header), RecordsInFile{shared, data, identity, dataWhat});
  }
  std::string records = directory.read(data, dataWhat);
  requireWholeRecords<TransactionRecord>(records, dataWhat);
  return InvestmentSnapshot(name, std::move(header), std::move(records));
}

// An investment the portfolio holds must be there to export: a missing,
// empty or non-file header is a damaged account, not an absent investment.
void requirePortfolioInvestments(const AccountSnapshot& snapshot, const ReadOnlyDirectory& directory) {
  std::set<std::string> exported;
  for (const InvestmentSnapshot& investment : snapshot.investments) exported.insert(investment.fileName);
  for (const PortfolioRecord& record : snapshot.portfolio) {
    if (!record.onPortfolio()) continue;
    // Cuts the blanks that pad the stored name. For a name of blanks only, the search gives npos,
    // and npos + 1 wraps to 0, leaving an empty string.
    const std::string stored = record.fileName.substr(0, record.fileName.find_last_not_of(' ') + 1);
    const auto name = checkInvestmentFileName(stored);
    // Names that are no investment file names are passed over, as are investments already read.
    if (!name || exported.count(*name)) continue;
    const DirectoryEntry entry = directory.find(*name);
    const std::string what = "the header file " + *name + " of an investment on the portfolio";
    switch (entry.kind) {
      case EntryKind::Missing: throw ExportError(what + " is missing");
      // A header file with content was either read into the snapshot or refused with an error
      // before this point, so one that gets here is empty.
      case EntryKind::File: throw ExportError(what + " is empty");
      case EntryKind::Directory: throw ExportError(what + " is damaged: it is a directory");
      case EntryKind::Link: throw ExportError(linkRefused(what));
      case EntryKind::Other: throw ExportError(what + " is damaged: it is not a regular file");
    }
  }
}

}  // namespace

AccountSnapshot readAccountSnapshot(const fs::path& dataRoot, int number, Records records) {
  std::error_code ec;
  // Links in the path to the data root are resolved here, before the directory is opened by its
  // real path.
  const fs::path resolved = fs::canonical(dataRoot, ec);
  if (ec) throw ExportError("the data root " + dataRoot.string() + " does not exist");
  const ReadOnlyDirectory root(resolved);
  AccountSnapshot snapshot;
  snapshot.account = findExportedAccount(root, number);
  // Shared because each investment left in its file keeps a reference to the directory, which must
  // outlive this function for the later reads.
  const auto shared = std::make_shared<const ReadOnlyDirectory>(root, snapshot.account.directory, snapshot.account.what);
  const ReadOnlyDirectory& directory = *shared;
  for (const auto& [name, entry] : headerEntries(directory))
    if (auto investment = readInvestment(shared, name, entry, records))
      snapshot.investments.push_back(std::move(*investment));
  const DirectoryEntry portfolio = directory.find(portfolio_layout::kFileName);
  // An account without a portfolio file is valid and keeps an empty list.
  if (portfolio.kind != EntryKind::Missing)
    snapshot.portfolio = wholeRecords<PortfolioRecord>(
        directory.read(portfolio, std::string("the portfolio file ") + portfolio_layout::kFileName),
        std::string("the portfolio file ") + portfolio_layout::kFileName);
  // Comes last because it compares the two finished lists.
  requirePortfolioInvestments(snapshot, directory);
  return snapshot;
}

// Compares whole fields: the name is cut or blank-padded to the stored width, so S1 does not match
// S10. Records no longer on the portfolio are skipped even when the name fits. The pointer
// returned points into the snapshot's own list and is valid only while that list exists unchanged.
const PortfolioRecord* portfolioRecordOf(const AccountSnapshot& account, std::string_view fileName) {
  std::string padded(fileName.substr(0, portfolio_layout::fileName.width));
  padded.resize(portfolio_layout::fileName.width, ' ');
  const auto found = std::find_if(account.portfolio.begin(), account.portfolio.end(), [&](const PortfolioRecord& r) {
    return r.onPortfolio() && r.fileName == padded;
  });
  return found == account.portfolio.end() ? nullptr : &*found;
}

}  // namespace kav
