// `kavelto backup` and `kavelto restore`: a dated archive of the whole
// data root kept outside it, checking an archive against its manifest,
// and restoring one into an empty directory.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/take_data_root_lock.h"

namespace kav {

// `args` are the words after "backup" or "restore". Exit statuses: 0 done,
// 1 what the user can mend (one line on `err` says what; for --verify,
// one line per problem on `out`), 2 an unexpected failure.
int runBackupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const TakeDataRootLock& lock);
int runRestoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const TakeDataRootLock& lock);

std::string backupUsageText();
std::string restoreUsageText();

}  // namespace kav
