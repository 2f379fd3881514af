// Numeric output masks: every formatted number on screen and paper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/number_text.h"

namespace kav {

// A mask read once: its places before the point, whether they group the
// whole digits in threes, and its decimals. A mask written out in the code
// is read when the program is built, so a report row does not read its
// masks again for every figure.
struct NumberMask {
  int positions = 0;  // characters available before the point
  int decimals = 0;
  bool point = false;
  bool commas = false;

  // Its places before the point ('#', or ',' for a comma's place), then an
  // optional point and its decimals.
  static constexpr NumberMask read(std::string_view mask) {
    NumberMask m;
    std::size_t i = 0;
    for (; i < mask.size() && mask[i] != '.'; ++i) m.commas |= mask[i] == ',';
    m.positions = static_cast<int>(i);
    m.point = i < mask.size();
    m.decimals = m.point ? static_cast<int>(mask.size() - i - 1) : 0;
    return m;
  }
  // A literal is a mask: fu("###.##", x) reads it at build time.
  consteval NumberMask(const char* mask) : NumberMask(read(mask)) {}
  constexpr NumberMask() = default;
  bool operator==(const NumberMask&) const = default;
};

// formatUsing's text held in place: the binary path writes the usual figure
// into the room here, with no allocation; a text from the decimal form's
// path (a value near a half unit, or too large for the binary path) is kept
// in a string.
class FigureText {
 public:
  std::string_view view() const {
    return spilled_ ? std::string_view(long_) : std::string_view(room_ + first_, kRoom - first_);
  }
  operator std::string_view() const { return view(); }

 private:
  friend FigureText figureText(const NumberMask& mask, double value, Precision precision);
  // Room for every text of the binary path: a mask of up to 32 places
  // before the point and 9 after it.
  static constexpr std::size_t kRoom = 48;
  char room_[kRoom];
  std::uint8_t first_ = kRoom;
  bool spilled_ = false;
  std::string long_;
};

// A mask is '#' and ',' places before an optional '.' and '#' places after
// it ("###,###.##"); a ',' among them groups the whole digits in threes.
// Exactly the mask's width, or "%" followed by the number when it does not
// fit. Rounds half away from zero on the value's decimal form at its own
// precision, the digits numberText writes (at most 7 significant for Single,
// 16 for Double). A negative value keeps its "-" even when it rounds to 0.
std::string formatUsing(std::string_view mask, double value,
                        Precision precision = Precision::Double);
std::string formatUsing(const NumberMask& mask, double value, Precision precision = Precision::Double);
// The same text, held in place for a caller that copies it on.
FigureText figureText(const NumberMask& mask, double value, Precision precision = Precision::Double);
// A literal given here is read when used, like any other string.
inline std::string formatUsing(const char* mask, double value, Precision precision = Precision::Double) {
  return formatUsing(std::string_view(mask), value, precision);
}

// The same text worked out from the decimal form alone: the reference that
// formatUsing's binary fast path is tested against.
std::string formatUsingByDecimalForm(std::string_view mask, double value,
                                     Precision precision = Precision::Double);

}  // namespace kav
