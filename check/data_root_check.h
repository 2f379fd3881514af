// Checking a data root without writing anything: every file read through
// its layout, the registries held against the files, and the portfolio
// held against a valuation of each investment from its transactions.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kav {

namespace fs = std::filesystem;

// A check that cannot be made: no data root, no such account.
class CheckError : public std::runtime_error {
 public:
  explicit CheckError(const std::string& message) : std::runtime_error(message) {}
};

// One problem: the file (relative to the data root, as named on disk), the
// record it is in (0 for the file as a whole) and what is wrong.
struct CheckProblem {
  std::string file;
  long record = 0;
  std::string message;
};

// "FILE:RECORD: message".
std::string problemLine(const CheckProblem& p);

// The problems of the data root, registry first, then each account in
// number order. With `account`, only that account's registry record and
// directory; CheckError when that account does not exist.
std::vector<CheckProblem> checkDataRoot(const fs::path& dataRoot, std::optional<int> account = std::nullopt);

}  // namespace kav
