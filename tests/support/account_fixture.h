// An open account for handler tests: a data root with ACNT1, the context
// changed into it and F1 armed the way the master menu arms it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/places.h"
#include "tests/support/scenario.h"

namespace kav::testing {

struct AccountRun {
  RunResult result;
  // Where the handler went: its returned place, or the place of a JumpTo.
  Place place = Place::Exit;
  bool jumped = false;

  bool pausedWith(int counts, std::string_view text) const { return result.pausedWith(counts, text); }
};

// A header file (one 197-byte record naming it) for each number, so that
// the registry's claims on those numbers are backed by investments.
inline void writeHeaderFiles(const fs::path& accountDir, char letter, const std::vector<int>& numbers) {
  for (int k : numbers) {
    std::string record = std::string(1, letter) + std::to_string(k);
    record.resize(197, ' ');
    writeBytes(accountDir / (std::string(1, letter) + std::to_string(k)), record);
  }
}

inline std::vector<int> numbersFromTo(int first, int last) {
  std::vector<int> numbers;
  for (int k = first; k <= last; ++k) numbers.push_back(k);
  return numbers;
}

inline void openTestAccount(Context& ctx) {
  if (!directoryExists(ctx.dirs.dataRoot(), "ACNT1")) createDirectory(ctx.dirs.dataRoot(), "ACNT1");
  ctx.dirs.changeInto("ACNT1");
  ctx.session.accountNumber = 1;
  ctx.session.accountDirectory = "ACNT1";
  ctx.console.traps().enableAll();
  ctx.console.traps().arm(1, [] { throw JumpTo{Place::MasterMenu}; });
}

// Runs `handler` in an open account with keys from `keys` (key-file
// syntax); `prepare` may arm more traps first.
inline AccountRun runInAccount(const fs::path& dataRoot, std::string_view keys,
                               const std::function<Place(Context&)>& handler, int actionCode = 0,
                               const std::function<void(Context&)>& prepare = {}) {
  AccountRun run;
  run.result = runScenario(dataRoot, keys, [&](Console& console, PrinterPort& printer) {
    Context ctx(console, printer, dataRoot, "01-02-2026");
    ctx.backupDirectory = backupsBeside(dataRoot);
    openTestAccount(ctx);
    ctx.session.actionCode = actionCode;
    if (prepare) prepare(ctx);
    try {
      run.place = handler(ctx);
    } catch (const JumpTo& jump) {
      run.place = jump.place;
      run.jumped = true;
    }
    return 0;
  });
  return run;
}

}  // namespace kav::testing
