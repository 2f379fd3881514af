// An open account for handler tests: a data root with ACNT1, the context
// changed into it and F1 armed the way the master menu arms it. Besides the
// screens at each wait, the screen at each pause is kept, since messages
// that only pause never reach a wait.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/headless_terminal.h"
#include "shell/context.h"
#include "shell/places.h"
#include "tests/support/scenario.h"

namespace kav::testing {

class PauseRecordingTerminal : public HeadlessTerminal {
 public:
  using HeadlessTerminal::HeadlessTerminal;
  void present(const Screen& screen) override { lastPresented_ = screenDumpText(screen); }
  void pause(int counts) override {
    HeadlessTerminal::pause(counts);
    pauses.emplace_back(counts, lastPresented_);
  }
  std::vector<std::pair<int, std::string>> pauses;

 private:
  std::string lastPresented_;
};

struct AccountRun {
  RunResult result;
  std::vector<std::pair<int, std::string>> pauses;  // counts and the screen
  // Where the handler went: its returned place, or the place of a JumpTo.
  Place place = Place::Exit;
  bool jumped = false;

  bool pausedWith(int counts, std::string_view text) const {
    for (const auto& [c, screen] : pauses)
      if (c == counts && screen.find(text) != std::string::npos) return true;
    return false;
  }
};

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
  fs::create_directories(dataRoot);
  AccountRun run;
  PauseRecordingTerminal terminal(parseKeyScript(keys));
  Console console(terminal);
  PrinterPort printer(dataRoot.parent_path() / "printer.out");
  Context ctx(console, printer, dataRoot, "01-02-2026");
  openTestAccount(ctx);
  ctx.session.actionCode = actionCode;
  if (prepare) prepare(ctx);
  try {
    run.place = handler(ctx);
  } catch (const JumpTo& jump) {
    run.place = jump.place;
    run.jumped = true;
  } catch (const KeysExhausted&) {
    run.result.status = 3;
  }
  terminal.writeFinalScreen(console.screen());
  run.result.dumps = terminal.dumps();
  run.result.bells = terminal.bells();
  run.pauses = terminal.pauses;
  return run;
}

}  // namespace kav::testing
