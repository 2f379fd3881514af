// Running `kavelto prices` in-process with the programs' own lock, and the
// price files the tests hand it.
#pragma once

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

struct HeldLock : DataRootHold {
  explicit HeldLock(const fs::path& root) : lock(root) {}
  DataRootLock lock;
};

inline std::unique_ptr<DataRootHold> takeLock(const fs::path& root, std::string& whyNot) {
  auto held = std::make_unique<HeldLock>(root);
  if (held->lock.held()) return held;
  whyNot = held->lock.failure();
  return nullptr;
}

inline PricesRun runPrices(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  PricesRun run;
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
