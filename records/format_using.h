// Numeric output masks: every formatted number on screen and paper.
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "records/digit_pairs.h"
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

namespace format_using_detail {

// 10^0 to 10^9, exact doubles.
inline constexpr double kScales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// Three digits of n < 1000 so that they end just before `end`.
[[gnu::always_inline]] inline char* writeThreeDigits(unsigned n, char* end) {
  end -= 2;
  std::memcpy(end, twoDigits(n), 2);
  *--end = static_cast<char>('0' + n / 100);
  return end;
}

// The decimals, the point, the whole digits with a comma before every
// three of the value `rest` in units of the mask's last decimal, ending
// just before `end`; returns where they begin. The same text as the
// decimal form's path makes, but for the sign and the blanks in front.
template <std::unsigned_integral U>
[[gnu::always_inline]] inline char* writeUnits(const NumberMask& m, U rest, char* end) {
  char* first = end;
  int decimals = m.decimals;
  for (; decimals >= 2; decimals -= 2, rest /= 100) {
    first -= 2;
    std::memcpy(first, twoDigits(rest), 2);
  }
  if (decimals == 1) {
    *--first = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  if (m.point) *--first = '.';
  if (rest == 0) {
    if (m.positions > 0) *--first = '0';
  } else if (m.commas) {
    for (; rest >= 1000; rest /= 1000) {
      first = writeThreeDigits(static_cast<unsigned>(rest % 1000), first);
      *--first = ',';
    }
    first = writeDigitsBackwards(rest, first);
  } else {
    first = writeDigitsBackwards(rest, first);
  }
  return first;
}

// The usual case without the decimal form: the value in units of the last
// kept decimal, rounded in binary. The decimal form lies within a part in
// 10^15 (Double) or 10^6 (Single) of the value, so the two round alike
// unless the scaled value is that close to a half unit; then, and for
// values too large for exact units, it says no and writes nothing. The
// text is written from its back, ending at `end`, over a room of blanks
// at least kFastRoom long before it; returns where it begins. Inline, so
// that a mask known when the program is built folds into the code.
inline constexpr std::size_t kFastRoom = 48;
[[gnu::always_inline]] inline char* fastText(const NumberMask& m, double value, Precision precision, char* end) {
  if (m.decimals >= static_cast<int>(std::size(kScales))) return nullptr;
  const double v = precision == Precision::Double && std::isfinite(value) ? value : textValue(value, precision);
  const double scaled = std::fabs(v) * kScales[m.decimals];
  // Below 2^52 the units have at most 16 digits: with their commas, the
  // sign, the point and the blanks of a mask of up to 32 places they fit
  // the room.
  if (!(scaled < 0x1p52) || m.positions > 32) return nullptr;
  const auto whole = static_cast<std::int64_t>(scaled);  // the floor, as it is not negative
  const double fraction = scaled - static_cast<double>(whole);  // exact below 2^52
  const double margin = scaled * (precision == Precision::Single ? 1e-6 : 1e-15);
  if (std::fabs(fraction - 0.5) <= margin) return nullptr;
  const std::uint64_t rest = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);

  // Most figures' units fit 32 bits, whose divisions are cheaper.
  char* first = rest <= UINT32_MAX ? writeUnits(m, static_cast<std::uint32_t>(rest), end) : writeUnits(m, rest, end);
  char* const point = end - m.decimals - (m.point ? 1 : 0);
  if (v < 0) *--first = '-';
  const auto integerLen = point - first;
  if (integerLen > m.positions) {
    *--first = '%';
  } else {
    first -= m.positions - integerLen;
  }
  return first;
}

}  // namespace format_using_detail

class FigureText;
template <NumberMask M>
FigureText figureText(double value, Precision precision = Precision::Double, char suffix = 0);

// formatUsing's text held in place: the binary path writes the usual figure
// into the room here, with no allocation; a text from the decimal form's
// path (a value near a half unit, or too large for the binary path) is kept
// in a string.
class FigureText {
 public:
  std::string_view view() const {
    return long_ ? std::string_view(*long_) : std::string_view(room_ + first_, kRoom - first_);
  }
  operator std::string_view() const { return view(); }

 private:
  friend FigureText figureText(const NumberMask& mask, double value, Precision precision);
  template <NumberMask M>
  friend FigureText figureText(double value, Precision precision, char suffix);
  friend FigureText plainNumberFigure(long n);

  // A suffix of 0 is none.
  [[gnu::always_inline]] void write(const NumberMask& mask, double value, Precision precision, char suffix = 0) {
    std::memset(room_, ' ', kRoom);
    char* const end = room_ + kRoom - (suffix != 0 ? 1 : 0);
    if (const char* first = format_using_detail::fastText(mask, value, precision, end)) {
      first_ = static_cast<std::uint8_t>(first - room_);
      if (suffix != 0) *end = suffix;
    } else {
      spill(mask, value, precision, suffix);
    }
  }
  // The decimal form's text, out of the usual path.
  [[gnu::noinline]] void spill(const NumberMask& mask, double value, Precision precision, char suffix);

  // Room for every text of the binary path (a mask of up to 32 places
  // before the point and 9 after it) and a character after it.
  static constexpr std::size_t kRoom = format_using_detail::kFastRoom + 1;
  char room_[kRoom];
  std::uint8_t first_ = kRoom;
  // Null for the usual figure: a null pointer costs a figure less to make
  // and to drop than an empty string.
  std::unique_ptr<const std::string> long_;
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
// The same for a mask known when the program is built (figureText<"###.##">(x)):
// each mask its own code, with its places and decimals folded in. A
// `suffix` other than 0 follows the figure: a percentage's "%", which stays
// right after it even in its overflow form.
template <NumberMask M>
[[gnu::always_inline]] inline FigureText figureText(double value, Precision precision, char suffix) {
  FigureText text;
  text.write(M, value, precision, suffix);
  return text;
}
// plainNumberText of a whole number (a record number), held in place.
FigureText plainNumberFigure(long n);
// A literal given here is read when used, like any other string.
inline std::string formatUsing(const char* mask, double value, Precision precision = Precision::Double) {
  return formatUsing(std::string_view(mask), value, precision);
}

// The same text worked out from the decimal form alone: the reference that
// formatUsing's binary fast path is tested against.
std::string formatUsingByDecimalForm(std::string_view mask, double value,
                                     Precision precision = Precision::Double);

}  // namespace kav
