// `kavelto prices`: market prices for many investments of one account from
// a CSV file, recorded to the portfolio as re-recording each of them on the
// screens would record it. All or nothing: every row is checked first, and
// a problem anywhere leaves the portfolio as it was.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/file_system.h"

namespace kav {

// The data root's lock, held for as long as the object lives. The lock of
// the programs lives above this folder, so the caller hands it in.
class DataRootHold {
 public:
  virtual ~DataRootHold() = default;
};
// Takes the lock without waiting; nothing, with the reason in `whyNot`,
// when another program holds it.
using TakeDataRootLock = std::function<std::unique_ptr<DataRootHold>(const fs::path& dataRoot, std::string& whyNot)>;

// `args` are the words after "prices". Exit statuses: 0 recorded (or, with
// --dry-run, checked), 1 bad options, a file or account that cannot be
// read, a problem with a row (one line each on `err`) or the data root in
// use, with nothing written; 2 an unexpected failure.
int runPricesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const TakeDataRootLock& takeLock);

std::string pricesUsageText();

}  // namespace kav
