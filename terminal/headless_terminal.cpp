// Headless key-file runner: deterministic, never sleeps, never hangs.
#include "terminal/headless_terminal.h"

#include "terminal/keys.h"

namespace kav {

HeadlessTerminal::HeadlessTerminal(std::vector<Key> keys, std::ostream* dumps, History history)
    : out_(dumps), history_(history) {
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

void HeadlessTerminal::record(InputWait wait, const std::string& label, const Screen& screen) {
  ++dumpCount_;
  if (!out_ && history_ == History::Dropped) return;
  std::string text = screenDumpText(screen);
  if (out_) {
    *out_ << "--- screen " << dumpCount_ << " (" << label << ") ---\n" << text;
    out_->flush();
  }
  if (history_ == History::Kept) dumps_.push_back({wait, std::move(text)});
}

void HeadlessTerminal::waitingForInput(const Screen& screen, InputWait wait) {
  record(wait, wait == InputWait::Key ? "key" : "line", screen);
}

void HeadlessTerminal::pause(int counts) {
  if (history_ == History::Dropped) return;
  pauses_.push_back({counts, lastPresented_ ? screenDumpText(*lastPresented_) : std::string()});
}

void HeadlessTerminal::writeFinalScreen(const Screen& screen) { record(InputWait::Key, "end", screen); }

}  // namespace kav
