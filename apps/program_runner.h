// The common frame of both programs: options, data root, terminal or
// headless mode, exit statuses.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "printer/printer.h"
#include "terminal/console.h"

namespace kav {

struct RunEnd {
  int status = 0;
  std::optional<std::filesystem::path> execAfter;  // started once the terminal is restored
};

struct ProgramDescription {
  std::string name;     // "kavelto"
  std::string purpose;  // one line for --help
  std::string version;
};

using ProgramBody = std::function<RunEnd(Console&, PrinterPort&, const std::filesystem::path& dataRoot,
                                         const std::string& today)>;

// Exit statuses: 0 normal end, 1 bad command line or unusable data root,
// 2 unexpected failure, 3 the key file ran out.
int runProgram(int argc, char** argv, const ProgramDescription& description, const ProgramBody& body);

}  // namespace kav
