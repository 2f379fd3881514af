// The real terminal: draws the screen model with ncursesw and reads keys.
// The only place that includes curses.
#pragma once

#include <memory>
#include <optional>

#include "foundation/keys.h"
#include "foundation/terminal.h"

namespace kav {

class NcursesTerminal : public Terminal {
 public:
  // Takes over the terminal; throws std::runtime_error when it cannot.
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
