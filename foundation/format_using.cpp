// Numeric output masks. The value is rounded on the digits numberText writes
// for it (the shortest that give it back at its precision), so a figure the
// user typed (1.0005, 70.35) rounds the way it reads rather than the way its
// binary form lies.
#include "foundation/format_using.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

namespace kav {
namespace {

struct Mask {
  int positions = 0;  // characters available before the point
  int decimals = 0;
  bool point = false;
  bool commas = false;
};

// Counted rather than walked character by character: eight masks a report
// row, each different, leave a character loop's branches unpredictable.
Mask parseMask(std::string_view mask) {
  const std::size_t point = mask.find('.');
  const std::string_view before = mask.substr(0, point);
  Mask m;
  const auto commas = std::count(before.begin(), before.end(), ',');
  m.positions = static_cast<int>(std::count(before.begin(), before.end(), '#') + commas);
  m.commas = commas > 0;
  if (point != std::string_view::npos) {
    m.point = true;
    const std::string_view after = mask.substr(point + 1);
    m.decimals = static_cast<int>(std::count(after.begin(), after.end(), '#'));
  }
  return m;
}

// A scratch buffer on the stack, or on the heap for the rare texts longer
// than it (a double near its largest has 309 digits before the point).
class Scratch {
 public:
  explicit Scratch(std::size_t size) {
    if (size > kStack) heap_.resize(size);
    data_ = size > kStack ? heap_.data() : stack_;
  }
  char* data() { return data_; }

 private:
  static constexpr std::size_t kStack = 128;
  char stack_[kStack];
  std::string heap_;
  char* data_;
};

// The text of a rounded value in the mask: `whole` without leading zeros
// (empty for none) and exactly the mask's decimals in `decimals`.
std::string layOut(const Mask& m, bool negative, std::string_view whole, std::string_view decimals) {
  // "0" when the mask has places for it.
  const std::size_t digitsBefore = whole.size();
  const bool zeroWhole = digitsBefore == 0 && m.positions > 0;
  const std::size_t shownDigits = zeroWhole ? 1 : digitsBefore;
  const std::size_t commas = m.commas && shownDigits > 0 ? (shownDigits - 1) / 3 : 0;
  // The sign is the value's, so -0.004 shows as -0.00 rather than as zero.
  const std::size_t integerLen = shownDigits + commas + (negative ? 1 : 0);
  const auto positions = static_cast<std::size_t>(m.positions);

  // Written into a buffer of the greatest length the text can take.
  Scratch outBuffer(std::max(integerLen + 1, positions) + decimals.size() + 2);
  char* text = outBuffer.data();
  std::size_t at = 0;
  if (integerLen > positions) {
    text[at++] = '%';
  } else {
    std::fill_n(text, positions - integerLen, ' ');
    at = positions - integerLen;
  }
  if (negative) text[at++] = '-';
  if (zeroWhole) {
    text[at++] = '0';
  } else {
    for (std::size_t i = 0; i < digitsBefore; ++i) {
      if (i > 0 && m.commas && (digitsBefore - i) % 3 == 0) text[at++] = ',';
      text[at++] = whole[i];
    }
  }
  if (m.point) {
    text[at++] = '.';
    std::copy(decimals.begin(), decimals.end(), text + at);
    at += decimals.size();
  }
  return std::string(text, at);
}

std::string referenceText(const Mask& m, double value, Precision precision) {
  const DecimalForm d = decimalForm(value, precision);
  const std::string_view digits = d.digits();
  const int n = static_cast<int>(digits.size());
  const int keep = m.decimals;

  // The value as whole digits of units of the last kept decimal: digit i
  // of `fixed` stands at 10^(intLen - 1 - i), the last `keep` are decimals.
  // The decimal form may hold nothing past them, or a digit that rounds.
  // One place is kept in front for a carry out of the first digit.
  const int intLen = d.exponent + 1;
  int fixedLen = std::max(intLen, 0) + keep;
  Scratch fixedBuffer(static_cast<std::size_t>(fixedLen) + 1);
  char* fixed = fixedBuffer.data() + 1;
  std::fill_n(fixed, fixedLen, '0');
  // Position in `fixed` of the first significant digit.
  const int lead = intLen >= 0 ? 0 : -intLen;
  for (int i = 0; i < n && lead + i < fixedLen; ++i) fixed[lead + i] = digits[static_cast<std::size_t>(i)];
  // Half away from zero: the magnitude rounds up on a dropped digit >= 5.
  const int dropped = fixedLen - lead;  // index in the digits of the first one not kept
  if (dropped >= 0 && dropped < n && digits[static_cast<std::size_t>(dropped)] >= '5') {
    int i = fixedLen - 1;
    while (i >= 0 && fixed[i] == '9') fixed[i--] = '0';
    if (i >= 0) {
      ++fixed[i];
    } else {
      *--fixed = '1';
      ++fixedLen;
    }
  }
  const std::size_t wholeLen = static_cast<std::size_t>(fixedLen - keep);
  std::size_t first = 0;
  while (first < wholeLen && fixed[first] == '0') ++first;
  return layOut(m, d.negative, std::string_view(fixed + first, wholeLen - first),
                std::string_view(fixed + wholeLen, static_cast<std::size_t>(keep)));
}

// 10^0 to 10^9: exact doubles, and whole units of them fit 64 bits.
constexpr double kScales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr std::uint64_t kUnits[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

// The usual case without the decimal form: the value in units of the last
// kept decimal, rounded in binary. The decimal form lies within a part in
// 10^15 (Double) or 10^6 (Single) of the value, so the two round alike
// unless the scaled value is that close to a half unit; then, and for
// values too large for exact units, nothing comes back.
std::optional<std::string> fastText(const Mask& m, double value, Precision precision) {
  if (m.decimals >= static_cast<int>(std::size(kScales))) return std::nullopt;
  const double v = textValue(value, precision);
  const double scaled = std::fabs(v) * kScales[m.decimals];
  if (!(scaled < 0x1p52)) return std::nullopt;
  const double floor = std::floor(scaled);
  const double fraction = scaled - floor;  // exact below 2^52
  const double margin = scaled * (precision == Precision::Single ? 1e-6 : 1e-15);
  if (std::fabs(fraction - 0.5) <= margin) return std::nullopt;
  const auto units = static_cast<std::uint64_t>(floor) + (fraction > 0.5 ? 1 : 0);
  const std::uint64_t unit = kUnits[m.decimals];

  char whole[24];
  const std::uint64_t wholeUnits = units / unit;
  const std::size_t wholeLen =
      wholeUnits == 0 ? 0 : static_cast<std::size_t>(std::to_chars(whole, whole + sizeof whole, wholeUnits).ptr - whole);
  char decimals[16];
  std::uint64_t rest = units % unit;
  for (int i = m.decimals - 1; i >= 0; --i) {
    decimals[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return layOut(m, v < 0, std::string_view(whole, wholeLen),
                std::string_view(decimals, static_cast<std::size_t>(m.decimals)));
}

}  // namespace

std::string formatUsing(std::string_view mask, double value, Precision precision) {
  const Mask m = parseMask(mask);
  if (auto text = fastText(m, value, precision)) return std::move(*text);
  return referenceText(m, value, precision);
}

std::string formatUsingByDecimalForm(std::string_view mask, double value, Precision precision) {
  return referenceText(parseMask(mask), value, precision);
}

}  // namespace kav
