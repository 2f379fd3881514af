// Menus, prompts and traps on top of the screen model and a terminal.
#include "terminal/console.h"

#include <optional>

#include "records/number_text.h"

namespace kav {

// Reads keys and lines for the program and fires function-key traps at set moments. Keys come
// through nextKey, which empties the typeahead before it asks the terminal; serviceTraps fills
// that queue at line ends and after pauses, while the program is busy. A menu key fires its trap
// at once, whereas a line prompt collects trapped keys and runs them on Enter. Handlers may leave
// by throwing, so the console's own state must be in order before one is called.
void KeyTraps::enableAll() {
  for (auto& s : slots_) s.enabled = true;
}

void KeyTraps::arm(int key, Handler handler) {
  // Keys count from 1 and slots from 0, so key 10 uses slots_[9]; a number outside 1 to 10 is
  // ignored.
  if (!valid(key)) return;
  slots_[key - 1].enabled = true;
  slots_[key - 1].handler = std::move(handler);
}

void KeyTraps::disarm(int key) {
  if (valid(key)) slots_[key - 1].handler = nullptr;
}

std::string trimAnswer(std::string_view line) {
  const auto comma = line.find(',');
  // The cut comes before the trimming, so blanks in front of the comma go too: " AB , C" gives
  // "AB".
  if (comma != std::string_view::npos) line = line.substr(0, comma);
  return trimBlanks(line);
}

std::string trimBlanks(std::string_view line) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = line.find_last_not_of(' ');
  return std::string(line.substr(first, last - first + 1));
}

void Console::newLine() {
  screen_.newLine();
  serviceTraps();
}

void Console::blankLines(int count) {
  for (int i = 0; i < count; ++i) newLine();
}

void Console::printNumber(double value) {
  print(plainNumberText(value));
}

Key Console::nextKey() {
  if (!typeahead_.empty()) {
    Key k = typeahead_.front();
    typeahead_.pop_front();
    return k;
  }
  // The hook runs only when no typed-ahead key is left, and before present, so anything it puts on
  // the screen is shown.
  if (beforeWait_) beforeWait_();
  terminal_.present(screen_);
  return terminal_.readKey();
}

void Console::serviceTraps() {
  while (auto k = terminal_.pollKey()) typeahead_.push_back(*k);
  // The usual case, no key typed ahead, without the frame the search needs.
  if (!typeahead_.empty()) runTypedAheadTrap();
}

void Console::runTypedAheadTrap() {
  for (auto it = typeahead_.begin(); it != typeahead_.end(); ++it) {
    if (it->isFunction() && traps_.armed(it->function)) {
      const auto handler = traps_.handler(it->function);
      // The key leaves the queue before its handler runs: a throw must not leave it there to fire
      // again, and a handler that reads keys changes the deque and makes the iterator invalid. For
      // the same reason the loop ends after one trap.
      typeahead_.erase(it);
      handler();
      return;
    }
  }
}

Key Console::readMenuKey() {
  terminal_.waitingForInput(screen_, InputWait::Key);
  for (;;) {
    const Key key = nextKey();
    if (key.isFunction()) {
      if (traps_.armed(key.function)) {
        traps_.handler(key.function)();
        // The handler may have drawn or waited on its own, so the terminal is told again that a
        // key is wanted.
        terminal_.waitingForInput(screen_, InputWait::Key);
        continue;
      }
      if (traps_.enabled(key.function)) continue;
      return key;
    }
    if (key.kind == Key::Kind::Unmappable) {
      beep();
      continue;
    }
    return key;
  }
}

std::string Console::readLine(std::string_view prompt) {
  print(prompt);
  terminal_.waitingForInput(screen_, InputWait::Line);
  std::string line;
  std::vector<int> pressed;  // trapped keys act when Enter ends the line
  for (;;) {
    const Key key = nextKey();
    switch (key.kind) {
      case Key::Kind::Char:
        if (static_cast<int>(line.size()) < kMaxLine) {
          line += static_cast<char>(key.ch);
          screen_.putChar(key.ch);
        } else {
          beep();
        }
        break;
      case Key::Kind::Backspace:
        if (!line.empty()) {
          line.pop_back();
          screen_.backspace();
        }
        break;
      case Key::Kind::Escape:  // Esc clears the typed answer
        while (!line.empty()) {
          line.pop_back();
          screen_.backspace();
        }
        break;
      case Key::Kind::Function:
        if (traps_.armed(key.function)) pressed.push_back(key.function);
        break;
      case Key::Kind::Unmappable:
        beep();
        break;
      case Key::Kind::Enter:
        // This goes straight to the screen, because Console::newLine would service typed-ahead
        // traps before those pressed on this line.
        screen_.newLine();
        // A jump thrown from here skips the return below, and the typed answer is lost.
        runPressedTraps(pressed);
        return line;
    }
  }
}

void Console::runPressedTraps(const std::vector<int>& pressed) {
  // Every key pressed on the line acts, in order; a return waits for the
  // others, so a later jump still wins, and of two returns the one that
  // leaves more scopes.
  std::optional<ReturnTo> back;
  for (int f : pressed) {
    // The handler is looked up only now, so a key that an earlier handler disarmed is passed over.
    if (auto handler = traps_.handler(f)) {
      try {
        handler();
      } catch (const ReturnTo& to) {
        back = back ? returnPoints_.outer(*back, to) : to;
      }
    }
  }
  if (back) throw *back;
}

std::string Console::askText(std::string_view prompt, bool questionMark) {
  std::string p(prompt);
  if (questionMark) p += "? ";
  return trimAnswer(readLine(p));
}

double Console::askNumber(std::string_view prompt, bool questionMark) {
  return parseNumber(askNumberText(prompt, questionMark));
}

std::string Console::askNumberText(std::string_view prompt, bool questionMark) {
  std::string p(prompt);
  if (questionMark) p += "? ";
  for (;;) {
    // Cutting at a comma, as text answers are, would take "1,000" for 1.
    std::string answer = trimBlanks(readLine(p));
    if (isWholeNumberText(answer)) return answer;
    beep();
    printLine("PLEASE ENTER A NUMBER");
  }
}

std::string Console::askLine(std::string_view prompt) { return readLine(prompt); }

void Console::waitForEnter(std::string_view prompt, bool questionMark) {
  // Through askNumber, text that is not a number asks again instead of ending the pause.
  askNumber(prompt, questionMark);
}

void Console::showNow() {
  terminal_.present(screen_);
  terminal_.pause(0);
}

void Console::pause(int counts) {
  if (beforeWait_) beforeWait_();
  terminal_.present(screen_);
  terminal_.pause(counts);
  serviceTraps();
}

}  // namespace kav
