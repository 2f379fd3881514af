// KAVELTO: portfolio bookkeeping for a private investor. `kavelto export`
// runs the export instead of the program.
#include <iostream>
#include <string_view>

#include "apps/data_root_lock.h"
#include "apps/program_runner.h"
#include "export/export_command.h"
#include "prices/prices_command.h"
#include "shell/hub.h"

namespace {

// `kavelto prices` writes the portfolio: it holds the programs' own lock.
struct PricesLock : kav::DataRootHold {
  explicit PricesLock(const std::filesystem::path& root) : lock(root) {}
  kav::DataRootLock lock;
};

int runPrices(int argc, char** argv) {
  return kav::runPricesCommand(
      std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr,
      [](const std::filesystem::path& root, std::string& whyNot) -> std::unique_ptr<kav::DataRootHold> {
        auto held = std::make_unique<PricesLock>(root);
        if (held->lock.held()) return held;
        whyNot = held->lock.failure();
        return nullptr;
      });
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kav;
  if (argc > 1 && std::string_view(argv[1]) == "export")
    return runExportCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  if (argc > 1 && std::string_view(argv[1]) == "prices") return runPrices(argc, argv);
  const ProgramDescription description{
      "kavelto", "KAVELTO - a portfolio management program.\n`kavelto export --help` tells how to export an account.\n"
      "`kavelto prices --help` tells how to record market prices from a file.",
      "2.1"};
  return runProgram(argc, argv, description,
                    [](Console& console, PrinterPort& printer, const std::filesystem::path& root,
                       const std::string& today) {
                      Context ctx(console, printer, root, today);
                      const ProgramEnd end = runKavelto(ctx);
                      return RunEnd{end.status, end.execAfter};
                    });
}
