// The console every screen talks to: output on the screen model with the
// placement rules, single-key menus, the three line-prompt kinds, beeps,
// pauses and the function-key traps.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/keys.h"
#include "terminal/return_point.h"
#include "terminal/screen.h"
#include "terminal/terminal.h"

namespace kav {

// Function-key traps. An enabled key without a handler is swallowed; a key
// that was never enabled reaches the program as a key without a character.
class KeyTraps {
 public:
  using Handler = std::function<void()>;

  void enableAll();
  // The most recent arming wins.
  void arm(int key, Handler handler);
  // Drops the handler; the key stays enabled.
  void disarm(int key);
  bool enabled(int key) const { return valid(key) && slots_[key - 1].enabled; }
  bool armed(int key) const { return valid(key) && bool(slots_[key - 1].handler); }
  // A copy, so a handler may re-arm its own key while it runs.
  Handler handler(int key) const { return valid(key) ? slots_[key - 1].handler : Handler{}; }

 private:
  static bool valid(int key) { return key >= 1 && key <= 10; }
  struct Slot {
    bool enabled = false;
    Handler handler;
  };
  std::array<Slot, 10> slots_{};
};

// Arms `key` for the life of a scope and puts back what was armed before,
// however the scope is left: also when a handler's jump passes through it.
class ScopedTrap {
 public:
  ScopedTrap(KeyTraps& traps, int key, KeyTraps::Handler handler)
      : traps_(traps), key_(key), previous_(traps.handler(key)) {
    traps_.arm(key_, std::move(handler));
  }
  ~ScopedTrap() {
    if (previous_)
      traps_.arm(key_, std::move(previous_));
    else
      traps_.disarm(key_);
  }
  ScopedTrap(const ScopedTrap&) = delete;
  ScopedTrap& operator=(const ScopedTrap&) = delete;

 private:
  KeyTraps& traps_;
  int key_;
  KeyTraps::Handler previous_;
};

class Console {
 public:
  static constexpr int kMaxLine = 255;

  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  KeyTraps& traps() { return traps_; }
  ReturnPoints& returnPoints() { return returnPoints_; }

  // Output. Texts are CP437 bytes.
  void clear() { screen_.clear(); }
  void print(std::string_view text) { screen_.put(text); }
  // Ends the current line (an "empty line" when nothing was printed on it).
  void newLine();
  void blankLines(int count);
  void printLine(std::string_view text) { print(text); newLine(); }
  void tab(int column) { screen_.tab(column); }
  void blanks(int count) { screen_.blanks(count); }
  void locate(int row, int column) { screen_.locate(row, column); }
  // The text at a column (next line when the cursor is already past it).
  void at(int column, std::string_view text) { screen_.putAt(column, text); }
  // A number without a mask: its plain text and one blank.
  void printNumber(double value);
  void setColours(int fg, int bg) { screen_.setColours(fg, bg); }
  void setColours(int fg, int bg, int border) { screen_.setColours(fg, bg, border); }

  // Input.
  // Waits for a key without echo; an armed function key fires its trap
  // instead of being returned.
  Key readMenuKey();
  // Prompt (with "? " when asked) and a text answer: blanks around it
  // dropped, ended at the first comma.
  std::string askText(std::string_view prompt, bool questionMark = true);
  // The same for a number: an empty answer is 0, text that is not a number
  // asks again. A comma is never a cut: "1,000" is not a number.
  double askNumber(std::string_view prompt, bool questionMark = true);
  // A number answer kept as the text typed (blanks around it dropped), for
  // fields stored as decimal text; asks again like askNumber.
  std::string askNumberText(std::string_view prompt, bool questionMark = true);
  // The whole line exactly as typed.
  std::string askLine(std::string_view prompt);
  // A "PRESS ENTER" pause: the answer is read as a number and dropped.
  void waitForEnter(std::string_view prompt, bool questionMark = true);

  void beep() { terminal_.bell(); }
  void pause(int counts);
  // Shows the screen as it is now, between waits (a notice while the
  // program is busy): no hook runs, no key is read, no trap is serviced.
  void showNow();
  // Runs before the program waits: for a key, a line, or a pause. Whatever
  // must not be left unwritten while the user reads (the printout) goes
  // out here; what it throws comes out of the reading call.
  void setBeforeWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }
  // A step boundary while the program draws or computes: a trapped
  // function key pressed meanwhile acts now.
  void serviceTraps();

 private:
  Key nextKey();
  std::string readLine(std::string_view prompt);
  void runPressedTraps(const std::vector<int>& pressed);
  // The first armed function key typed ahead acts (and leaves the typeahead).
  [[gnu::noinline]] void runTypedAheadTrap();

  Terminal& terminal_;
  Screen screen_;
  KeyTraps traps_;
  ReturnPoints returnPoints_;
  std::deque<Key> typeahead_;
  std::function<void()> beforeWait_;
};

// Text answer rules: up to the first comma, blanks around it dropped.
std::string trimAnswer(std::string_view line);
// Number answer rules: blanks around it dropped, nothing cut.
std::string trimBlanks(std::string_view line);

}  // namespace kav
