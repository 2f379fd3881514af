// Numeric output masks. The value is rounded on the digits numberText writes
// for it (the shortest that give it back at its precision), so a figure the
// user typed (1.0005, 70.35) rounds the way it reads rather than the way its
// binary form lies.
#include "foundation/format_using.h"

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

// Adds one unit in the last place of a digit string; may grow it by a digit.
void incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

std::string groupThousands(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace

std::string formatUsing(std::string_view mask, double value, Precision precision) {
  const Mask m = parseMask(mask);
  const DecimalForm d = decimalForm(value, precision);
  const std::string& digits = d.digits;
  const int exponent = d.exponent;

  // Exact integer and fraction digits of that decimal.
  const int n = static_cast<int>(digits.size());
  const int intLen = exponent + 1;
  std::string whole;
  std::string fraction;
  if (intLen >= n) {
    whole = digits + std::string(intLen - n, '0');
  } else if (intLen > 0) {
    whole = digits.substr(0, intLen);
    fraction = digits.substr(intLen);
  } else {
    fraction = std::string(-intLen, '0') + digits;
  }

  // Half away from zero: the magnitude rounds up on a dropped digit >= 5.
  const auto keep = static_cast<std::size_t>(m.decimals);
  if (fraction.size() > keep) {
    const bool up = fraction[keep] >= '5';
    fraction.resize(keep);
    if (up) {
      std::string joined = whole + fraction;
      incrementDigits(joined);
      whole = joined.substr(0, joined.size() - keep);
      fraction = joined.substr(joined.size() - keep);
    }
  }
  fraction.resize(keep, '0');

  const std::size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "" : whole.substr(firstNonZero);
  if (whole.empty() && m.positions > 0) whole = "0";

  // The sign is the value's, so -0.004 shows as -0.00 rather than as zero.
  std::string integer = m.commas ? groupThousands(whole) : whole;
  if (d.negative) integer.insert(integer.begin(), '-');
  const std::string tail = m.point ? "." + fraction : "";

  const auto positions = static_cast<std::size_t>(m.positions);
  if (integer.size() > positions) return "%" + integer + tail;
  return std::string(positions - integer.size(), ' ') + integer + tail;
}

}  // namespace kav
