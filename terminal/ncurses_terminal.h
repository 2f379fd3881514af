// The real terminal: draws the screen model with ncursesw and reads keys.
// The only place that includes curses.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>

#include "terminal/keys.h"
#include "terminal/terminal.h"

namespace kav {

// A terminal the program cannot draw on: no terminal at all, a TERM that
// names no known type, or one that cannot place the cursor (TERM=dumb).
// The user can mend it; the message is one line.
struct TerminalRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal; throws TerminalRefused when it cannot use it,
  // before anything is drawn.
  NcursesTerminal();
  // Restores the terminal.
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  Key readKey() override;
  std::optional<Key> pollKey() override;
  void present(const Screen& screen) override;
  void waitingForInput(const Screen& screen, InputWait wait) override;
  void bell() override;
  void pause(int counts) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kav
