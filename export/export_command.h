// `kavelto export`: one account of a data root as a plain-text accounting
// journal or as CSV, on standard output or into a file. Reads only; nothing
// in the data root is created or changed.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kav {

// `args` are the words after "export". Exit statuses: 0 done, 1 bad
// options or an account that cannot be exported (the reason on `err`,
// nothing written), 2 an unexpected failure.
int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string exportUsageText();

}  // namespace kav
