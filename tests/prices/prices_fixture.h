// Running `kavelto prices` in-process with the programs' own lock, and the
// price files the tests hand it.
#pragma once

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/data_root_lock.h"
#include "prices/prices_command.h"
#include "tests/export/export_fixture.h"

namespace kav::testing {

struct PricesRun {
  int status = -1;
  std::string out, err;
};

inline PricesRun runPrices(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  PricesRun run;
  // Held for the run, as the program's entry point holds it.
  std::optional<DataRootLock> lock;
  const TakeDataRootLock takeLock = [&lock](const fs::path& root) -> std::optional<std::string> {
    lock.emplace(root);
    if (lock->held()) return std::nullopt;
    return lock->failure();
  };
  run.status = runPricesCommand(args, out, err, takeLock);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The price file `bytes` written beside the data root, and the command run
// on account 1 with it and `more` arguments.
inline PricesRun runPricesFile(const fs::path& root, const std::string& bytes, std::vector<std::string> more = {}) {
  const fs::path file = root.parent_path() / "prices.csv";
  writeBytes(file, bytes);
  std::vector<std::string> args = {"--data-root", root.string(), "--account", "1", file.string()};
  args.insert(args.end(), more.begin(), more.end());
  return runPrices(args);
}

}  // namespace kav::testing
