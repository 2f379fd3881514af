// Numeric output masks. The value is rounded on the digits numberText writes
// for it (the shortest that give it back at its precision), so a figure the
// user typed (1.0005, 70.35) rounds the way it reads rather than the way its
// binary form lies.
#include "foundation/format_using.h"

#include <algorithm>

namespace kav {
namespace {

struct Mask {
  int positions = 0;  // characters available before the point
  int decimals = 0;
  bool point = false;
  bool commas = false;
};

Mask parseMask(std::string_view mask) {
  Mask m;
  for (char c : mask) {
    if (c == '.') {
      m.point = true;
    } else if (c == '#') {
      ++(m.point ? m.decimals : m.positions);
    } else if (c == ',' && !m.point) {
      ++m.positions;
      m.commas = true;
    }
  }
  return m;
}

}  // namespace

std::string formatUsing(std::string_view mask, double value, Precision precision) {
  const Mask m = parseMask(mask);
  const DecimalForm d = decimalForm(value, precision);
  const int n = static_cast<int>(d.digits.size());
  const int keep = m.decimals;

  // The value as whole digits of units of the last kept decimal: digit i
  // of `fixed` stands at 10^(intLen - 1 - i), the last `keep` are decimals.
  // The decimal form may hold nothing past them, or a digit that rounds.
  const int intLen = d.exponent + 1;
  const int fixedLen = std::max(intLen, 0) + keep;
  std::string fixed(static_cast<std::size_t>(fixedLen), '0');
  // Position in `fixed` of the first significant digit.
  const int lead = intLen >= 0 ? 0 : -intLen;
  for (int i = 0; i < n && lead + i < fixedLen; ++i) fixed[static_cast<std::size_t>(lead + i)] = d.digits[static_cast<std::size_t>(i)];
  // Half away from zero: the magnitude rounds up on a dropped digit >= 5.
  const int dropped = fixedLen - lead;  // index in the digits of the first one not kept
  if (dropped >= 0 && dropped < n && d.digits[static_cast<std::size_t>(dropped)] >= '5') {
    int i = fixedLen - 1;
    while (i >= 0 && fixed[static_cast<std::size_t>(i)] == '9') fixed[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0)
      ++fixed[static_cast<std::size_t>(i)];
    else
      fixed.insert(fixed.begin(), '1');
  }

  // Integer digits without leading zeros; "0" when the mask has places for it.
  const std::size_t wholeLen = fixed.size() - static_cast<std::size_t>(keep);
  std::size_t first = 0;
  while (first < wholeLen && fixed[first] == '0') ++first;
  const std::size_t digitsBefore = wholeLen - first;
  const bool zeroWhole = digitsBefore == 0 && m.positions > 0;
  const std::size_t shownDigits = zeroWhole ? 1 : digitsBefore;
  const std::size_t commas = m.commas && shownDigits > 0 ? (shownDigits - 1) / 3 : 0;
  // The sign is the value's, so -0.004 shows as -0.00 rather than as zero.
  const std::size_t integerLen = shownDigits + commas + (d.negative ? 1 : 0);
  const auto positions = static_cast<std::size_t>(m.positions);

  // Written in place into a string of the greatest length the text can
  // take, then cut to what was written.
  std::string out(std::max(integerLen + 1, positions) + static_cast<std::size_t>(keep) + 2, ' ');
  char* text = out.data();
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
    fixed.copy(text + at, static_cast<std::size_t>(keep), wholeLen);
    at += static_cast<std::size_t>(keep);
  }
  out.resize(at);
  return out;
}

}  // namespace kav
