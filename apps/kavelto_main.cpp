// KAVELTO: portfolio bookkeeping for a private investor. `kavelto export`,
// `kavelto check`, `kavelto backup`, `kavelto restore` and `kavelto prices` run those
// commands instead of the program.
#include <iostream>
#include <optional>
#include <string_view>

#include "apps/data_root_lock.h"
#include "apps/program_runner.h"
#include "backup/backup_command.h"
#include "check/check_command.h"
#include "export/export_command.h"
#include "prices/prices_command.h"
#include "shell/hub.h"

namespace {

// The commands that write take the data root lock, so that none runs
// beside the program on the same data root.
std::optional<int> runWritingCommands(std::string_view command, const std::vector<std::string>& args) {
  std::optional<kav::DataRootLock> lock;
  const kav::TakeDataRootLock take = [&lock](const std::filesystem::path& dir) -> std::optional<std::string> {
    lock.emplace(dir);
    if (lock->held()) return std::nullopt;
    return lock->failure();
  };
  if (command == "backup") return kav::runBackupCommand(args, std::cout, std::cerr, take);
  if (command == "restore") return kav::runRestoreCommand(args, std::cout, std::cerr, take);
  if (command == "prices") return kav::runPricesCommand(args, std::cout, std::cerr, take);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kav;
  if (argc > 1 && std::string_view(argv[1]) == "export")
    return runExportCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  if (argc > 1 && std::string_view(argv[1]) == "check")
    return runCheckCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
  if (argc > 1)
    if (const auto status = runWritingCommands(argv[1], std::vector<std::string>(argv + 2, argv + argc))) return *status;
  const ProgramDescription description{
      "kavelto",
      "KAVELTO - a portfolio management program.\n"
      "`kavelto export --help` tells how to export an account;\n"
      "`kavelto check --help` how to check a data root;\n"
      "`kavelto backup --help` and `kavelto restore --help` how to keep and restore backups;\n"
      "`kavelto prices --help` how to record market prices from a file.",
      "2.1"};
  return runProgram(argc, argv, description,
                    [](Console& console, PrinterPort& printer, const std::filesystem::path& root,
                       const std::string& today) {
                      Context ctx(console, printer, root, today);
                      const ProgramEnd end = runKavelto(ctx);
                      return RunEnd{end.status, end.execAfter};
                    });
}
