// Data roots for the export tests, written through the record layouts, and
// a way to tell that the export left one exactly as it was.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/investment_files.h"
#include "core/store_record.h"
#include "portfolio/portfolio_file.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scenario.h"

namespace kav::testing {

// A registry with one record per name ("!" voids one) and the directories
// of the accounts that are not voided.
inline void writeRegistry(const fs::path& root, const std::vector<std::string>& names) {
  fs::create_directories(root);
  std::string bytes;
  int number = 0;
  for (const std::string& name : names) {
    bytes += recordBytes(StoreRecord{name, ++number});
    if (name.empty() || name.front() != '!') fs::create_directories(root / ("ACNT" + std::to_string(number)));
  }
  writeBytes(root / "STORE", bytes);
}

inline void writeInvestment(const fs::path& account, const std::string& name, const std::string& issue, char reinvest,
                            const std::vector<TransactionRecord>& records) {
  writeBytes(account / name, recordBytes(InvestmentHeader{issue, "OWNER", "3", "", "", std::string(1, reinvest) + " "}));
  std::string data;
  for (const TransactionRecord& r : records) data += recordBytes(r);
  writeBytes(account / dataFileName(name), data);
}

inline void writeAccountPortfolio(const fs::path& account, const std::vector<PortfolioRecord>& records) {
  std::string bytes;
  for (const PortfolioRecord& r : records) bytes += recordBytes(r);
  writeBytes(account / "ABC", bytes);
}

// Every file below `dir` with its bytes and its modification time; a link
// is recorded as the link it is, never followed.
inline std::map<std::string, std::string> treeState(const fs::path& dir) {
  std::map<std::string, std::string> state;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string name = fs::relative(entry.path(), dir).string();
    if (entry.is_symlink()) {
      state[name] = "link:" + fs::read_symlink(entry.path()).string();
      continue;
    }
    const auto stamp = std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count());
    state[name] = entry.is_regular_file() ? stamp + ":" + readBytes(entry.path()) : stamp + ":directory";
  }
  return state;
}

}  // namespace kav::testing
