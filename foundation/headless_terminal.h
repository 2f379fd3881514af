// The terminal of the headless mode: keys from a key script, a dump of the
// screen each time the program waits for input, no waiting in pauses.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "foundation/terminal.h"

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
  // `dumps` may be null: the dumps are kept in memory either way.
  HeadlessTerminal(std::vector<Key> keys, std::ostream* dumps = nullptr);

  Key readKey() override;
  std::optional<Key> pollKey() override { return std::nullopt; }
  void present(const Screen& screen) override { lastPresented_ = &screen; }
  void waitingForInput(const Screen& screen, InputWait wait) override;
  void bell() override { ++bells_; }
  void pause(int counts) override;

  // Writes the screen as it is when the program ends (keys ran out).
  void writeFinalScreen(const Screen& screen);

  const std::vector<ScreenDump>& dumps() const { return dumps_; }
  int bells() const { return bells_; }
  const std::vector<PauseRecord>& pauses() const { return pauses_; }

 private:
  void write(const std::string& label, const std::string& text);

  std::vector<Key> keys_;
  std::size_t next_ = 0;
  std::ostream* out_;
  std::vector<ScreenDump> dumps_;
  std::vector<PauseRecord> pauses_;
  const Screen* lastPresented_ = nullptr;
  int bells_ = 0;
};

// The text of a screen dump: the text grid of the current mode.
std::string screenDumpText(const Screen& screen);

}  // namespace kav
