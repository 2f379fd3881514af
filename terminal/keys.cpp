// Key values, key scripts and the Esc + digit fallback.
#include "terminal/keys.h"

#include "records/cp437.h"

namespace kav {

// A Char byte is returned as it is, so a Char holding 13 and the Enter key give the same code;
// only kind tells them apart.
std::uint8_t Key::code() const {
  switch (kind) {
    case Kind::Char: return ch;
    case Kind::Enter: return 13;
    case Kind::Backspace: return 8;
    case Kind::Escape: return 27;
    default: return 0;
  }
}

// Folds ASCII a to z only, so 97 becomes 65; accented CP437 letters above 127 come back unchanged.
std::uint8_t Key::upperCode() const {
  const std::uint8_t c = code();
  return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 32) : c;
}

std::vector<Key> parseKeyScript(std::string_view text) {
  static constexpr struct {
    std::string_view name;
    Key key;
  } kNames[] = {
      {"<F10>", Key::fn(10)}, {"<F1>", Key::fn(1)}, {"<F2>", Key::fn(2)}, {"<F3>", Key::fn(3)},
      {"<F4>", Key::fn(4)},   {"<F5>", Key::fn(5)}, {"<F6>", Key::fn(6)}, {"<F7>", Key::fn(7)},
      {"<F8>", Key::fn(8)},   {"<F9>", Key::fn(9)}, {"<ENTER>", Key::enter()},
      {"<ESC>", Key::escape()}, {"<BS>", Key::backspace()}, {"<LT>", Key::character('<')},
  };
  std::vector<Key> keys;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '<') {
      bool named = false;
      for (const auto& n : kNames) {
        // The closing bracket is part of each name, so <F1> cannot match the start of <F10>.
        // substr stops at the end of the text, so a name cut short there simply fails to match.
        if (text.substr(pos, n.name.size()) == n.name) {
          keys.push_back(n.key);
          pos += n.name.size();
          named = true;
          break;
        }
      }
      // A '<' that begins no listed name, such as <f1> in lower case, goes on to be read as an
      // ordinary character.
      if (named) continue;
    }
    if (text[pos] == '\n') {
      keys.push_back(Key::enter());
      ++pos;
      continue;
    }
    if (text[pos] == '\r') {  // CR LF key files count one Enter
      ++pos;
      if (pos < text.size() && text[pos] == '\n') ++pos;
      keys.push_back(Key::enter());
      continue;
    }
    const char32_t cp = decodeUtf8(text, pos);
    const auto byte = unicodeToCp437(cp);
    // Whitespace other than newline is a key like any other (Tab is 9).
    const bool typable = byte && (*byte >= 32 || *byte == '\t');
    keys.push_back(typable ? Key::character(*byte) : Key::unmappable());
  }
  return keys;
}

namespace {

bool isDigit(const Key& key) { return key.kind == Key::Kind::Char && key.ch >= '0' && key.ch <= '9'; }

// Bytes that may stand in an escape sequence: parameters (0x30-0x3F),
// intermediates (0x20-0x2F) and the final byte (0x40-0x7E).
bool isSequenceByte(const Key& key) { return key.kind == Key::Kind::Char && key.ch >= 0x20 && key.ch <= 0x7E; }

}  // namespace

bool EscapeDecoder::continueSequence(const Key& key, long timeMs) {
  // since_ moves with each byte taken, so the limit is on the gap between neighbouring bytes, not
  // on the whole sequence.
  const bool taken = timeMs - since_ <= kSequenceGapMs && isSequenceByte(key);
  if (!taken) {
    // Cut short: what was read of it is dropped all the same.
    stage_ = Stage::Idle;
    return false;
  }
  since_ = timeMs;
  if (stage_ == Stage::LinuxKey) {
    // Tested before the final-byte range, because '[' (0x5B) lies in that range and would end Esc
    // [ [ A one byte early, leaving the A as a key.
    stage_ = Stage::Idle;
  } else if (justIntroduced_ && key.ch == '[') {
    stage_ = Stage::LinuxKey;
  } else if (key.ch >= 0x40) {
    stage_ = Stage::Idle;
  }
  justIntroduced_ = false;
  return true;
}

std::vector<Key> EscapeDecoder::feed(const Key& key, long timeMs) {
  // An overdue Esc goes out ahead of the new key. With Esc at 0, a '1' at 1000 gives F1, while at
  // 1001 it gives Esc and then '1'.
  std::vector<Key> out = expire(timeMs);
  switch (stage_) {
    case Stage::Sequence:
    case Stage::LinuxKey:
      if (continueSequence(key, timeMs)) return out;
      break;
    case Stage::Escape:
      stage_ = Stage::Idle;
      if (isDigit(key) && timeMs - since_ <= kDigitWindowMs) {
        out.push_back(Key::fn(key.ch == '0' ? 10 : key.ch - '0'));
        return out;
      }
      if (key.kind == Key::Kind::Char && (key.ch == '[' || key.ch == 'O') && timeMs - since_ <= kSequenceGapMs) {
        stage_ = Stage::Sequence;
        since_ = timeMs;
        justIntroduced_ = key.ch == '[';
        return out;
      }
      // The held Esc was a key of its own; the new key is still handled below, so a second Esc is
      // held in its turn.
      out.push_back(Key::escape());
      break;
    case Stage::Idle:
      break;
  }
  if (key.kind == Key::Kind::Escape) {
    stage_ = Stage::Escape;
    since_ = timeMs;
  } else {
    out.push_back(key);
  }
  return out;
}

std::vector<Key> EscapeDecoder::expire(long timeMs) {
  if (stage_ == Stage::Escape && timeMs - since_ > kDigitWindowMs) {
    stage_ = Stage::Idle;
    return {Key::escape()};
  }
  return {};
}

// One past the window because expire() needs strictly more than kDigitWindowMs: an Esc at 0 is
// released at 1001. An unfinished sequence has no deadline and stays open until the next key.
std::optional<long> EscapeDecoder::deadline() const {
  if (stage_ != Stage::Escape) return std::nullopt;
  return since_ + kDigitWindowMs + 1;
}

}  // namespace kav
