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
#include "foundation/take_data_root_lock.h"

namespace kav {


// `args` are the words after "prices". Exit statuses: 0 recorded (or, with
// --dry-run, checked), 1 bad options, a file or account that cannot be
// read, a problem with a row (one line each on `err`) or the data root in
// use, with nothing written; 2 an unexpected failure.
int runPricesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const TakeDataRootLock& takeLock);

std::string pricesUsageText();

}  // namespace kav
