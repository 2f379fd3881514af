// KAVELTO: portfolio bookkeeping for a private investor. `kavelto export`
// runs the export instead of the program.
#include <iostream>
#include <string_view>

#include "apps/program_runner.h"
#include "export/export_command.h"
#include "shell/hub.h"

int main(int argc, char** argv) {
  using namespace kav;
  if (argc > 1 && std::string_view(argv[1]) == "export")
    return runExportCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  const ProgramDescription description{
      "kavelto", "KAVELTO - a portfolio management program.\n`kavelto export --help` tells how to export an account.",
      "2.1"};
  return runProgram(argc, argv, description,
                    [](Console& console, PrinterPort& printer, const std::filesystem::path& root,
                       const std::string& today) {
                      Context ctx(console, printer, root, today);
                      const ProgramEnd end = runKavelto(ctx);
                      return RunEnd{end.status, end.execAfter};
                    });
}
