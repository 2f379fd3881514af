// Numeric output masks. The value is rounded on the digits numberText writes
// for it (the shortest that give it back at its precision), so a figure the
// user typed (1.0005, 70.35) rounds the way it reads rather than the way its
// binary form lies.
#include "foundation/format_using.h"

#include <algorithm>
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

}  // namespace

std::string formatUsing(std::string_view mask, double value, Precision precision) {
  const Mask m = parseMask(mask);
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

  // Integer digits without leading zeros; "0" when the mask has places for it.
  const std::size_t wholeLen = static_cast<std::size_t>(fixedLen - keep);
  std::size_t first = 0;
  while (first < wholeLen && fixed[first] == '0') ++first;
  const std::size_t digitsBefore = wholeLen - first;
  const bool zeroWhole = digitsBefore == 0 && m.positions > 0;
  const std::size_t shownDigits = zeroWhole ? 1 : digitsBefore;
  const std::size_t commas = m.commas && shownDigits > 0 ? (shownDigits - 1) / 3 : 0;
  // The sign is the value's, so -0.004 shows as -0.00 rather than as zero.
  const std::size_t integerLen = shownDigits + commas + (d.negative ? 1 : 0);
  const auto positions = static_cast<std::size_t>(m.positions);

  // Written into a buffer of the greatest length the text can take.
  Scratch outBuffer(std::max(integerLen + 1, positions) + static_cast<std::size_t>(keep) + 2);
  char* text = outBuffer.data();
  std::size_t at = 0;
  if (integerLen > positions) {
    text[at++] = '%';
  } else {
    std::fill_n(text, positions - integerLen, ' ');
    at = positions - integerLen;
  }
  if (d.negative) text[at++] = '-';
  if (zeroWhole) {
    text[at++] = '0';
  } else {
    for (std::size_t i = 0; i < digitsBefore; ++i) {
      if (i > 0 && m.commas && (digitsBefore - i) % 3 == 0) text[at++] = ',';
      text[at++] = fixed[first + i];
    }
  }
  if (m.point) {
    text[at++] = '.';
    std::copy_n(fixed + wholeLen, keep, text + at);
    at += static_cast<std::size_t>(keep);
  }
  return std::string(text, at);
}

}  // namespace kav
