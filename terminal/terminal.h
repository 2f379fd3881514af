// What the console needs from a terminal: keys in, the screen model out.
// The ncurses backend and the headless key-file runner implement it.
#pragma once

#include <optional>
#include <stdexcept>

#include "terminal/keys.h"
#include "terminal/screen.h"

namespace kav {

enum class InputWait { Key, Line };

// Thrown by a headless terminal when its key file has run out.
class KeysExhausted : public std::runtime_error {
 public:
  KeysExhausted() : std::runtime_error("the key file ran out while the program waited for input") {}
};

class Terminal {
 public:
  virtual ~Terminal() = default;

  // Blocks until a key is pressed.
  virtual Key readKey() = 0;
  // A key already pressed, if any; never blocks.
  virtual std::optional<Key> pollKey() = 0;
  // Shows the model as it is now.
  virtual void present(const Screen& screen) = 0;
  // Called once when the program starts to wait for a key or a line.
  virtual void waitingForInput(const Screen& screen, InputWait wait) = 0;
  virtual void bell() = 0;
  // A pause of `counts` loop counts of the original machine.
  virtual void pause(int counts) = 0;
};

}  // namespace kav
