// The terminal of the headless mode: keys from a key script, a dump of the
// screen each time the program waits for input, no waiting in pauses.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "terminal/terminal.h"

namespace kav {

struct ScreenDump {
  InputWait wait;
  std::string text;  // 25 lines, trailing blanks removed
};

// A pause and the screen it showed: messages that only pause never reach
// an input wait, so this is how they are seen.
struct PauseRecord {
  int counts;
  std::string text;
};

class HeadlessTerminal : public Terminal {
 public:
  // What the terminal keeps of a run besides writing its dumps.
  enum class History {
    Kept,     // every dump and pause, for tests that look back at them
    Dropped,  // only the count of dumps: a long run stays small
  };

  // `dumps` may be null: nothing is written then, and with the history
  // dropped no dump is made at all.
  HeadlessTerminal(std::vector<Key> keys, std::ostream* dumps = nullptr, History history = History::Kept);

  Key readKey() override;
  std::optional<Key> pollKey() override { return std::nullopt; }
  void present(const Screen& screen) override { lastPresented_ = &screen; }
  void waitingForInput(const Screen& screen, InputWait wait) override;
  void bell() override { ++bells_; }
  void pause(int counts) override;

  // Writes the screen as it is when the program ends (keys ran out).
  void writeFinalScreen(const Screen& screen);

  // Empty when the history is dropped.
  const std::vector<ScreenDump>& dumps() const { return dumps_; }
  int bells() const { return bells_; }
  const std::vector<PauseRecord>& pauses() const { return pauses_; }

 private:
  void record(InputWait wait, const std::string& label, const Screen& screen);

  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::ostream* out_;
  History history_;
  std::size_t dumpCount_ = 0;
  std::vector<ScreenDump> dumps_;
  std::vector<PauseRecord> pauses_;
  const Screen* lastPresented_ = nullptr;
  int bells_ = 0;
};

// The text of a screen dump: the text grid of the current mode.
std::string screenDumpText(const Screen& screen);

}  // namespace kav
