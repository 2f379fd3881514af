// `kavelto check`: reads a data root, writes nothing, and tells what is
// wrong with it, one line a problem.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kav {

// `args` are the words after "check". Exit statuses: 0 nothing wrong
// (nothing printed), 1 problems (one "FILE:RECORD: message" line each on
// `out`) or a check that cannot be made (one line on `err`), 2 an
// unexpected failure.
int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

std::string checkUsageText();

}  // namespace kav
