// Key presses as the programs see them, the key-file syntax of the headless
// mode, the Esc + digit fallback for function keys that a terminal keeps
// for itself, and the dropping of escape sequences nobody decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kav {

struct Key {
  enum class Kind { Char, Enter, Backspace, Escape, Function, Unmappable };
  Kind kind = Kind::Char;
  std::uint8_t ch = 0;  // CP437 byte for Kind::Char
  int function = 0;     // 1..10 for Kind::Function

  static constexpr Key character(std::uint8_t c) { return {Kind::Char, c, 0}; }
  static constexpr Key enter() { return {Kind::Enter, 0, 0}; }
  static constexpr Key backspace() { return {Kind::Backspace, 0, 0}; }
  static constexpr Key escape() { return {Kind::Escape, 0, 0}; }
  static constexpr Key fn(int n) { return {Kind::Function, 0, n}; }
  static constexpr Key unmappable() { return {Kind::Unmappable, 0, 0}; }

  bool isFunction() const { return kind == Kind::Function; }
  bool isFunction(int n) const { return kind == Kind::Function && function == n; }
  // The character a menu compares: the byte, 13 for Enter, 8 for
  // Backspace, 27 for Esc and 0 for a key without a character.
  std::uint8_t code() const;
  // Upper-case letter for a lower-case one, else code().
  std::uint8_t upperCode() const;
  bool operator==(const Key&) const = default;
};

// Key-file syntax: each character a key press, a newline Enter, and the
// names <F1>..<F10>, <ENTER>, <ESC>, <BS>, <LT> for the other keys. A
// character with no CP437 form becomes Kind::Unmappable.
std::vector<Key> parseKeyScript(std::string_view utf8);

// Decides what an Esc from the terminal begins. Esc followed by a digit
// within kDigitWindowMs is F1..F10 (Esc 0 is F10); Esc followed at once by
// "[" or "O" is an escape sequence that the terminal library did not know
// (a TERM that does not match the terminal), and the whole sequence is
// dropped; otherwise the Esc is a key of its own. Time is given by the
// caller so that it can be tested.
class EscapeDecoder {
 public:
  // A person typing Esc and then a digit.
  static constexpr long kDigitWindowMs = 1000;
  // The bytes of one sequence, which a terminal sends together; no person
  // types Esc and "[" this fast.
  static constexpr long kSequenceGapMs = 100;

  // Feeds one key pressed at `timeMs`; returns the keys now decided.
  std::vector<Key> feed(const Key& key, long timeMs);
  // Releases a held Esc whose window has passed by `timeMs`.
  std::vector<Key> expire(long timeMs);
  bool holdingEscape() const { return stage_ == Stage::Escape; }
  // When expire() will release the held Esc, if one is held.
  std::optional<long> deadline() const;

 private:
  enum class Stage {
    Idle,
    Escape,     // an Esc, waiting for what follows
    Sequence,   // inside Esc [ or Esc O, up to the final byte
    LinuxKey,   // Esc [ [ : one more byte (the Linux console's F1..F5)
  };
  // Takes `key` into the sequence being read; false when it is no part of
  // it (too late or not a sequence byte) and must count on its own.
  bool continueSequence(const Key& key, long timeMs);

  Stage stage_ = Stage::Idle;
  long since_ = 0;               // when the Esc or the last sequence byte came
  bool justIntroduced_ = false;  // right after Esc [
};

}  // namespace kav
