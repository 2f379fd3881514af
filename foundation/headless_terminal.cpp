// Headless key-file runner: deterministic, never sleeps, never hangs.
#include "foundation/headless_terminal.h"

#include "foundation/keys.h"

namespace kav {

HeadlessTerminal::HeadlessTerminal(std::vector<Key> keys, std::ostream* dumps)
    : out_(dumps) {
  // The Esc + digit fallback applies to key files as to a terminal. The keys
  // of a file are typed by a person, one by one: never so close together
  // that they could pass for an escape sequence from a terminal.
  constexpr long kGapMs = EscapeDecoder::kSequenceGapMs + 1;
  static_assert(kGapMs <= EscapeDecoder::kDigitWindowMs);
  EscapeDecoder decoder;
  long time = 0;
  for (const Key& k : keys) {
    for (const Key& d : decoder.feed(k, time)) keys_.push_back(d);
    time += kGapMs;
  }
  for (const Key& d : decoder.expire(time + EscapeDecoder::kDigitWindowMs)) keys_.push_back(d);
}

Key HeadlessTerminal::readKey() {
  if (next_ >= keys_.size()) throw KeysExhausted();
  return keys_[next_++];
}

std::string screenDumpText(const Screen& screen) { return screen.text(); }

void HeadlessTerminal::write(const std::string& label, const std::string& text) {
  if (!out_) return;
  *out_ << "--- screen " << dumps_.size() << " (" << label << ") ---\n" << text;
  out_->flush();
}

void HeadlessTerminal::waitingForInput(const Screen& screen, InputWait wait) {
  ScreenDump d{wait, screenDumpText(screen)};
  dumps_.push_back(d);
  write(wait == InputWait::Key ? "key" : "line", d.text);
}

void HeadlessTerminal::pause(int counts) {
  pauses_.push_back({counts, lastPresented_ ? screenDumpText(*lastPresented_) : std::string()});
}

void HeadlessTerminal::writeFinalScreen(const Screen& screen) {
  const std::string text = screenDumpText(screen);
  dumps_.push_back({InputWait::Key, text});
  write("end", text);
}

}  // namespace kav
