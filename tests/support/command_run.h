// Running a command beside the program in-process: its exit status and
// what it wrote to standard output and standard error.
#pragma once

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kav::testing {

struct CommandRun {
  int status = -1;
  std::string out, err;
};

// `command` is called as command(args, out, err).
template <class Command>
CommandRun runCommand(Command&& command, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CommandRun run;
  run.status = command(args, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace kav::testing
