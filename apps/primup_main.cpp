// PRIMUP: sets up graphics and printer codes for KAVELTO.
#include "apps/program_runner.h"
#include "io/io_context.h"
#include "setup/primup.h"

// Runs the setup program inside the frame shared with KAVELTO: runProgram calls the lambda with
// the prepared console and printer, and runPrimup's result becomes the exit status, with no
// program started afterwards.
int main(int argc, char** argv) {
  using namespace kav;
  const ProgramDescription description{"primup", "PRIMUP - the setup program of KAVELTO.", "2.1"};
  return runProgram(argc, argv, description,
                    [](Console& console, PrinterPort& printer, const std::filesystem::path& root,
                       const std::string& today) {
                      IoContext io(console, printer, root, today);
                      return RunEnd{runPrimup(io), std::nullopt};
                    });
}
