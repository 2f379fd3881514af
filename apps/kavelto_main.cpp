// KAVELTO: portfolio bookkeeping for a private investor.
#include "apps/program_runner.h"
#include "shell/hub.h"

int main(int argc, char** argv) {
  using namespace kav;
  const ProgramDescription description{"kavelto", "KAVELTO - a portfolio management program.", "2.1"};
  return runProgram(argc, argv, description,
                    [](Console& console, PrinterPort& printer, const std::filesystem::path& root,
                       const std::string& today) {
                      Context ctx(console, printer, root, today);
                      const ProgramEnd end = runKavelto(ctx);
                      return RunEnd{end.status, end.execAfter};
                    });
}
