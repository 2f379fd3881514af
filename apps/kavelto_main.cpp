// KAVELTO: portfolio bookkeeping for a private investor. `kavelto WORD`
// runs the command beside the program that kCommands names WORD instead of
// the program.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "apps/data_root_lock.h"
#include "apps/program_runner.h"
#include "apps/standard_streams.h"
#include "backup/backup_command.h"
#include "check/check_command.h"
#include "export/export_command.h"
#include "prices/prices_command.h"
#include "shell/hub.h"

namespace {

using Words = std::vector<std::string>;
// A command that only reads the data root runs beside the program.
using Reads = int (*)(const Words&, std::ostream& out, std::ostream& err);
// One that writes is handed the data-root lock to take, so that none runs
// beside the program on the same data root.
using Writes = int (*)(const Words&, std::ostream& out, std::ostream& err, const kav::TakeDataRootLock&);

struct Command {
  std::string_view word;
  // How its --help helps, in `kavelto --help`; commands next to each other
  // with the same summary share its line.
  std::string_view summary;
  std::variant<Reads, Writes> run;
};

constexpr std::array kCommands = {
    Command{"export", "how to export an account", Reads{kav::runExportCommand}},
    Command{"check", "how to check a data root", Reads{kav::runCheckCommand}},
    Command{"backup", "how to keep and restore backups", Writes{kav::runBackupCommand}},
    Command{"restore", "how to keep and restore backups", Writes{kav::runRestoreCommand}},
    Command{"prices", "how to record market prices from a file", Writes{kav::runPricesCommand}},
};

int runCommand(const Command& command, const Words& words) {
  kav::StandardStream out(stdout), err(stderr);
  if (const auto* reads = std::get_if<Reads>(&command.run)) return (*reads)(words, out.get(), err.get());
  // Held until the command is done.
  std::optional<kav::DataRootLock> lock;
  const kav::TakeDataRootLock take = [&lock](const std::filesystem::path& dir) -> std::optional<std::string> {
    lock.emplace(dir);
    if (lock->held()) return std::nullopt;
    return lock->failure();
  };
  return std::get<Writes>(command.run)(words, out.get(), err.get(), take);
}

// The program's purpose for --help, and where to read about each command.
std::string purpose() {
  std::string text = "KAVELTO - a portfolio management program.";
  for (std::size_t i = 0; i < kCommands.size();) {
    const std::size_t first = i;
    const std::string_view summary = kCommands[first].summary;
    text += first == 0 ? "\n" : ";\n";
    for (; i < kCommands.size() && kCommands[i].summary == summary; ++i)
      text += std::string(i == first ? "`kavelto " : " and `kavelto ") + std::string(kCommands[i].word) + " --help`";
    text += (first == 0 ? " tells " : " ") + std::string(summary);
  }
  return text + ".";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kav;
  if (argc > 1)
    for (const Command& command : kCommands)
      if (command.word == argv[1]) return runCommand(command, Words(argv + 2, argv + argc));
  const ProgramDescription description{"kavelto", purpose(), "2.1"};
  return runProgram(argc, argv, description,
                    [](Console& console, PrinterPort& printer, const std::filesystem::path& root,
                       const std::string& today) {
                      Context ctx(console, printer, root, today);
                      const ProgramEnd end = runKavelto(ctx);
                      return RunEnd{end.status, end.execAfter};
                    });
}
