// Decimal text of numbers for decimal-text fields, names and unmasked
// output, and the lenient reader for it. Conversions use to_chars and
// from_chars so that the process locale never changes the decimal point.
#include "foundation/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "foundation/mbf.h"

namespace kav {
namespace {

// Significant digits of |value| to `precision` places after the first,
// trailing zeros dropped. With 766 places every digit of a double is there
// (its binary value is a finite decimal of at most 767 digits).
DecimalForm decimalDigits(double magnitude, int precision) {
  char buf[800];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = text.find('e');
  DecimalForm d;
  d.digits.reserve(e);
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  const std::string_view exp = text.substr(e + 1);
  std::from_chars(exp.data() + (exp[0] == '+' ? 1 : 0), exp.data() + exp.size(), d.exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Every digit of a positive double, and no more than it has: odd x 2^-k
// ends k places after the point, so the digits needed are those before the
// point and k after it (at most 767 in all).
DecimalForm exactDecimal(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
  const int placesAfterPoint = lowestBit < 0 ? -lowestBit : 0;
  const int placesBeforePoint = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  const int significant = placesBeforePoint + placesAfterPoint;
  return decimalDigits(magnitude, std::clamp(significant, 1, 766));
}

// `exact` cut to `significant` digits, half away from zero: working on the
// exact digits sees a true tie (6769930.5 at 7 digits) and rounds it up,
// where the conversion's own rounding would go to the even digit.
DecimalForm rounded(const DecimalForm& exact, int significant) {
  const auto keep = static_cast<std::size_t>(significant);
  if (exact.digits.size() <= keep) return exact;
  DecimalForm d{exact.negative, exact.digits.substr(0, keep), exact.exponent};
  if (exact.digits[keep] >= '5') {
    auto it = d.digits.rbegin();
    while (it != d.digits.rend() && *it == '9') *it++ = '0';
    if (it == d.digits.rend()) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++*it;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// The value rounded half away from zero to `significant` digits, from a
// form correctly rounded to more digits than are ever kept. That form
// decides every case but one: when all it holds beyond the kept digits is
// a single 5, the exact value may lie just below the tie, so the exact
// digits decide.
class RoundedDigits {
 public:
  // `places` after the first digit: at least the most digits ever kept.
  RoundedDigits(double magnitude, int places) : magnitude_(magnitude), approx_(decimalDigits(magnitude, places)) {}

  DecimalForm to(int significant) {
    const auto keep = static_cast<std::size_t>(significant);
    const bool maybeTie = approx_.digits.size() == keep + 1 && approx_.digits.back() == '5';
    if (!maybeTie) return rounded(approx_, significant);
    if (!exact_) exact_ = exactDecimal(magnitude_);
    return rounded(*exact_, significant);
  }

 private:
  double magnitude_;
  DecimalForm approx_;
  std::optional<DecimalForm> exact_;
};

double readBack(const DecimalForm& d) {
  const int scale = d.exponent - static_cast<int>(d.digits.size()) + 1;
  char text[48];
  char* end = std::copy(d.digits.begin(), d.digits.end(), text);
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, scale).ptr;
  double value = 0;
  std::from_chars(text, end, value);
  return value;
}

// The shortest decimal that reads back to the double (the closest such
// when there are several). No fewer digits can give the double back.
DecimalForm shortestRoundTrip(double magnitude) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = text.find('e');
  DecimalForm d;
  d.digits.assign(1, text[0]);
  if (e > 2) d.digits.append(text.substr(2, e - 2));
  const std::string_view exp = text.substr(e + 1);
  std::from_chars(exp.data() + (exp[0] == '+' ? 1 : 0), exp.data() + exp.size(), d.exponent);
  return d;
}

// Fewest digits (up to the precision's limit) that read back to the same
// value at that precision; otherwise the value rounded to the limit.
// A single-precision candidate above the largest MBF value would only match
// through saturation (2E+38 is not the largest value), so it does not count.
DecimalForm shortest(double magnitude, Precision precision) {
  const bool single = precision == Precision::Single;
  const int limit = single ? 7 : 16;
  int first = 1;
  if (!single) {
    // A normal double's shortest round trip of at most 15 digits lies within
    // half a unit of the double's last bit, which is less than half a unit
    // of its own last digit: so it is the value rounded to that many digits,
    // and no tie. Only longer ones (and subnormal values, whose last bit is
    // coarser) need the search.
    DecimalForm quick = shortestRoundTrip(magnitude);
    const int length = static_cast<int>(quick.digits.size());
    if (length <= 15 && magnitude >= std::numeric_limits<double>::min()) return quick;
    first = length;
  }
  const double largestSingle = std::ldexp(1.0 - std::ldexp(1.0, -24), 127);
  // One digit more than the most a form keeps.
  RoundedDigits digits(magnitude, limit);
  for (int n = first; n < limit; ++n) {
    DecimalForm d = digits.to(n);
    const double back = readBack(d);
    const bool same = single ? back <= largestSingle && toSingle(back) == magnitude
                             : back == magnitude;
    if (same) return d;
  }
  return digits.to(limit);
}

// One scan of the number grammar shared by the reader and the whole-text test.
struct Scan {
  std::size_t end = 0;  // first character not taken
  bool anyDigit = false;
  bool negative = false;
  std::string mantissa;  // digits with an optional '.'
  long exponent = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

Scan scanNumber(std::string_view text, std::size_t pos) {
  Scan s;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    s.negative = text[pos] == '-';
    ++pos;
  }
  while (pos < text.size() && isDigit(text[pos])) {
    s.mantissa += text[pos++];
    s.anyDigit = true;
  }
  if (pos < text.size() && text[pos] == '.') {
    s.mantissa += text[pos++];
    while (pos < text.size() && isDigit(text[pos])) {
      s.mantissa += text[pos++];
      s.anyDigit = true;
    }
  }
  s.end = pos;
  if (!s.anyDigit || pos >= text.size()) return s;
  const char marker = text[pos];
  if (marker != 'E' && marker != 'e' && marker != 'D' && marker != 'd') return s;
  std::size_t p = pos + 1;
  bool expNegative = false;
  if (p < text.size() && (text[p] == '+' || text[p] == '-')) expNegative = text[p++] == '-';
  if (p >= text.size() || !isDigit(text[p])) return s;  // incomplete exponent: ignored
  long exponent = 0;
  // Far beyond any double's range; saturating keeps the sum below finite.
  constexpr long kExponentCap = 100000;
  while (p < text.size() && isDigit(text[p])) {
    if (exponent < kExponentCap) exponent = exponent * 10 + (text[p] - '0');
    ++p;
  }
  s.exponent = expNegative ? -exponent : exponent;
  s.end = p;
  return s;
}

std::size_t skipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// Decimal position of the first significant digit (0 for the units digit),
// used to tell overflow from underflow when from_chars gives up.
long leadingPosition(std::string_view mantissa) {
  const std::size_t point = mantissa.find('.');
  const std::size_t intLen = point == std::string_view::npos ? mantissa.size() : point;
  for (std::size_t i = 0; i < mantissa.size(); ++i) {
    if (mantissa[i] == '.' || mantissa[i] == '0') continue;
    return i < intLen ? static_cast<long>(intLen - i - 1)
                      : -static_cast<long>(i - intLen);
  }
  return std::numeric_limits<long>::min() / 2;  // all zeros
}

}  // namespace

double textValue(double value, Precision precision) {
  if (precision == Precision::Single) return toSingle(value);
  if (std::isnan(value)) return 0;
  if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), value);
  return value;
}

DecimalForm decimalForm(double value, Precision precision) {
  value = textValue(value, precision);
  if (value == 0) return {};
  DecimalForm d = shortest(std::fabs(value), precision);
  d.negative = value < 0;
  return d;
}

std::string numberText(double value, Precision precision) {
  const bool single = precision == Precision::Single;
  const DecimalForm d = decimalForm(value, precision);
  if (d.digits.empty()) return " 0";

  std::string out = d.negative ? "-" : " ";
  const int n = static_cast<int>(d.digits.size());

  if (d.exponent >= (single ? 7 : 16) || d.exponent < -2) {
    out += d.digits[0];
    if (n > 1) out += "." + d.digits.substr(1);
    out += single ? 'E' : 'D';
    out += d.exponent < 0 ? '-' : '+';
    const std::string exp = std::to_string(std::abs(d.exponent));
    if (exp.size() < 2) out += '0';
    return out + exp;
  }
  if (d.exponent < 0) return out + "." + std::string(-d.exponent - 1, '0') + d.digits;
  const int intLen = d.exponent + 1;
  if (n <= intLen) return out + d.digits + std::string(intLen - n, '0');
  return out + d.digits.substr(0, intLen) + "." + d.digits.substr(intLen);
}

std::string plainNumberText(double value) { return numberText(value) + " "; }

double parseNumber(std::string_view text) {
  const Scan s = scanNumber(text, skipBlanks(text, 0));
  if (!s.anyDigit) return 0;
  const std::string literal = s.mantissa + "e" + std::to_string(s.exponent);
  double value = 0;
  const auto res = std::from_chars(literal.data(), literal.data() + literal.size(), value);
  if (res.ec == std::errc::result_out_of_range) {
    value = leadingPosition(s.mantissa) + s.exponent > 0
                ? std::numeric_limits<double>::max()
                : 0.0;
  }
  return s.negative && value != 0 ? -value : value;
}

bool isWholeNumberText(std::string_view text) {
  const std::size_t start = skipBlanks(text, 0);
  if (start == text.size()) return true;
  const Scan s = scanNumber(text, start);
  return s.anyDigit && skipBlanks(text, s.end) == text.size();
}

}  // namespace kav
