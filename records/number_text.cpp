// Decimal text of numbers for decimal-text fields, names and unmasked
// output, and the lenient reader for it. Conversions use to_chars and
// from_chars so that the process locale never changes the decimal point.
#include "records/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "records/digit_pairs.h"
#include "records/mbf.h"

namespace kav {
namespace {

// --- The general path: decimal strings from to_chars ------------------------
// Covers every value; the exact path below covers the usual ones much faster.

// Digits as text, any number of them: `exponent` as in DecimalForm.
struct LongDigits {
  std::string digits;
  int exponent = 0;
};

// Significant digits of |value| to `precision` places after the first,
// trailing zeros dropped. With 766 places every digit of a double is there
// (its binary value is a finite decimal of at most 767 digits).
LongDigits decimalDigits(double magnitude, int precision) {
  char buf[800];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = text.find('e');
  LongDigits d;
  d.digits.reserve(e);
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  const std::string_view exp = text.substr(e + 1);
  std::from_chars(exp.data() + (exp[0] == '+' ? 1 : 0), exp.data() + exp.size(), d.exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Every digit of a positive double: it needs at most 767, and the zeros
// beyond its last are dropped. Asked only when a tie may decide, which is
// rare enough that counting the digits first would not pay.
LongDigits exactDecimal(double magnitude) { return decimalDigits(magnitude, 766); }

// `exact` cut to `significant` digits, half away from zero: working on the
// exact digits sees a true tie (6769930.5 at 7 digits) and rounds it up,
// where the conversion's own rounding would go to the even digit.
LongDigits rounded(const LongDigits& exact, int significant) {
  const auto keep = static_cast<std::size_t>(significant);
  if (exact.digits.size() <= keep) return exact;
  LongDigits d{exact.digits.substr(0, keep), exact.exponent};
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

  LongDigits to(int significant) {
    const auto keep = static_cast<std::size_t>(significant);
    const bool maybeTie = approx_.digits.size() == keep + 1 && approx_.digits.back() == '5';
    if (!maybeTie) return rounded(approx_, significant);
    if (!exact_) exact_ = exactDecimal(magnitude_);
    return rounded(*exact_, significant);
  }

 private:
  double magnitude_;
  LongDigits approx_;
  std::optional<LongDigits> exact_;
};

double readBack(std::string_view digits, int exponent) {
  const int scale = exponent - static_cast<int>(digits.size()) + 1;
  char text[48];
  char* end = std::copy(digits.begin(), digits.end(), text);
  *end++ = 'e';
  end = std::to_chars(end, text + sizeof text, scale).ptr;
  double value = 0;
  std::from_chars(text, end, value);
  return value;
}

DecimalForm formOf(const LongDigits& d) {
  DecimalForm form;
  form.setDigits(d.digits);
  form.exponent = d.exponent;
  return form;
}

// The largest MBF single: a candidate above it would only match through
// saturation (2E+38 is not the largest value), so it does not count.
const double kLargestSingle = std::ldexp(1.0 - std::ldexp(1.0, -24), 127);

bool readsBackAs(double back, double magnitude, Precision precision) {
  if (precision == Precision::Double) return back == magnitude;
  return back <= kLargestSingle && toSingle(back) == magnitude;
}

// Fewest digits from `first` up to the precision's limit that read back to
// the same value at that precision; otherwise the value rounded to the limit.
DecimalForm generalShortest(double magnitude, Precision precision, int first) {
  const int limit = precision == Precision::Single ? 7 : 16;
  // One digit more than the most a form keeps.
  RoundedDigits digits(magnitude, limit);
  for (int n = first; n < limit; ++n) {
    LongDigits d = digits.to(n);
    if (readsBackAs(readBack(d.digits, d.exponent), magnitude, precision)) return formOf(d);
  }
  return formOf(digits.to(limit));
}

// --- The exact path: integer arithmetic on the binary value ----------------

using Wide = unsigned __int128;

template <typename Number, std::size_t Count>
constexpr std::array<Number, Count> powersOfTen() {
  std::array<Number, Count> powers{};
  Number p = 1;
  for (auto& power : powers) {
    power = p;
    p *= 10;
  }
  return powers;
}

constexpr auto kPowersOfTen = powersOfTen<std::uint64_t, 20>();
constexpr auto kWidePowersOfTen = powersOfTen<Wide, 39>();
// 10^0 to 10^22 are exact doubles.
constexpr auto kDoublePowersOfTen = powersOfTen<double, 23>();

// The first `limit` digits of a positive value, cut (not rounded), and
// whether what was cut is at least half a unit of the last: all that
// rounding half away from zero to `limit` or fewer digits needs.
struct CutDigits {
  std::uint64_t digits;  // exactly `limit` digits
  int exponent;          // of the first digit
  bool halfOrMore;
  bool exact;  // nothing was cut
};

// floor(mantissa x 2^binaryExponent / 10^power) and whether the rest is at
// least one half, exactly; empty when the numbers would not fit 128 bits
// or the quotient 64.
std::optional<CutDigits> divideExactly(std::uint64_t mantissa, int binaryExponent, int power) {
  Wide quotient = 0;
  bool half = false;
  bool exact = true;
  if (power <= 0) {
    if (-power > 22) return std::nullopt;  // 2^53 x 10^22 < 2^127
    const Wide scaled = Wide{mantissa} * kWidePowersOfTen[static_cast<std::size_t>(-power)];
    if (binaryExponent >= 0) {
      // The quotient must fit 64 bits: scaled < 2^(64 - binaryExponent).
      if (binaryExponent > 63 || (scaled >> (64 - binaryExponent)) != 0) return std::nullopt;
      quotient = scaled << binaryExponent;
    } else {
      const int shift = -binaryExponent;
      if (shift > 127) return std::nullopt;
      quotient = scaled >> shift;
      half = ((scaled >> (shift - 1)) & 1) != 0;
      exact = (scaled & ((Wide{1} << shift) - 1)) == 0;
    }
  } else {
    if (power > 38 || binaryExponent < 0 || binaryExponent > 74) return std::nullopt;
    const Wide scaled = Wide{mantissa} << binaryExponent;
    const Wide divisor = kWidePowersOfTen[static_cast<std::size_t>(power)];
    quotient = scaled / divisor;
    const Wide rest = scaled % divisor;
    half = 2 * rest >= divisor;
    exact = rest == 0;
  }
  if (quotient > ~std::uint64_t{0}) return std::nullopt;
  return CutDigits{static_cast<std::uint64_t>(quotient), 0, half, exact};
}

std::optional<CutDigits> cutDigits(double magnitude, int limit) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  if (biased == 0) return std::nullopt;  // subnormal: the general path
  std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  // Without its trailing zero bits the value is exact in fewer bits, which
  // keeps large values (whose last bit is worth more than 1) in range.
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  const int binaryExponent = biased - 1075 + zeros;
  // floor(log10(2^k)) for the value's 2^k: its decimal exponent or one
  // less, which the quotient shows.
  int exponent = ((biased - 1023) * 78913) >> 18;
  for (int tries = 0; tries < 3; ++tries) {
    auto cut = divideExactly(mantissa, binaryExponent, exponent - limit + 1);
    if (!cut) return std::nullopt;
    if (cut->digits >= kPowersOfTen[limit]) {
      ++exponent;
    } else if (cut->digits < kPowersOfTen[limit - 1]) {
      --exponent;
    } else {
      cut->exponent = exponent;
      return cut;
    }
  }
  return std::nullopt;
}

// n digits (n <= the cut's limit) rounded half away from zero from the cut.
struct Candidate {
  std::uint64_t digits;  // n digits, or n + 1 when rounding carried
  int exponent;
  int count;
};

Candidate roundedTo(const CutDigits& cut, int limit, int n) {
  const int dropped = limit - n;
  std::uint64_t digits = cut.digits / kPowersOfTen[dropped];
  const std::uint64_t rest = cut.digits % kPowersOfTen[dropped];
  const bool up = dropped == 0 ? cut.halfOrMore : rest >= 5 * kPowersOfTen[dropped - 1];
  Candidate c{digits + (up ? 1 : 0), cut.exponent, n};
  if (c.digits == kPowersOfTen[n]) {  // 9.99 became 10.0
    c.digits /= 10;
    ++c.exponent;
  }
  return c;
}

// A non-zero number without its trailing decimal zeros (at most 15 of
// them: 8 + 4 + 2 + 1, each division by a constant).
std::uint64_t withoutTrailingZeros(std::uint64_t digits) {
  if (digits % 100000000 == 0) digits /= 100000000;
  if (digits % 10000 == 0) digits /= 10000;
  if (digits % 100 == 0) digits /= 100;
  if (digits % 10 == 0) digits /= 10;
  return digits;
}

// The candidate's value as the nearest double, as reading its text would
// give: both factors are exact, so one multiplication or division rounds
// correctly.
double valueOf(const Candidate& c) {
  const int scale = c.exponent - c.count + 1;
  if (c.digits <= (std::uint64_t{1} << 53)) {
    const auto digits = static_cast<double>(c.digits);
    if (scale >= 0 && scale <= 22) return digits * kDoublePowersOfTen[static_cast<std::size_t>(scale)];
    if (scale < 0 && scale >= -22) return digits / kDoublePowersOfTen[static_cast<std::size_t>(-scale)];
  }
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, c.digits).ptr;
  return readBack(std::string_view(text, static_cast<std::size_t>(end - text)), c.exponent);
}

DecimalForm formOf(const Candidate& c) {
  const std::uint64_t digits = withoutTrailingZeros(c.digits);
  char text[24];
  char* const end = text + sizeof text;
  char* const first = writeDigitsBackwards(digits, end);
  DecimalForm form;
  form.setDigits(std::string_view(first, static_cast<std::size_t>(end - first)));
  form.exponent = c.exponent;
  return form;
}

// The shortest decimal that reads back to the double (the closest such
// when there are several). No fewer digits can give the double back.
DecimalForm shortestRoundTrip(double magnitude) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = text.find('e');
  char digits[DecimalForm::kMaxDigits];
  std::size_t count = 0;
  digits[count++] = text[0];
  for (std::size_t i = 2; i < e && count < DecimalForm::kMaxDigits; ++i) digits[count++] = text[i];
  DecimalForm d;
  d.setDigits(std::string_view(digits, count));
  const std::string_view exp = text.substr(e + 1);
  std::from_chars(exp.data() + (exp[0] == '+' ? 1 : 0), exp.data() + exp.size(), d.exponent);
  return d;
}

// Fewest digits (up to the precision's limit: 7 or 16) that read back to
// the same value at that precision; otherwise the value rounded to the limit.
DecimalForm shortest(double magnitude, Precision precision) {
  const bool single = precision == Precision::Single;
  const int limit = single ? 7 : 16;
  // A whole number of fewer digits than the limit is its own form: fewer
  // digits give another whole number, which reads back as itself.
  if (magnitude < static_cast<double>(kPowersOfTen[limit - 1]) &&
      magnitude == static_cast<double>(static_cast<std::uint64_t>(magnitude))) {
    const auto whole = static_cast<std::uint64_t>(magnitude);
    int count = 1;
    while (count < limit && whole >= kPowersOfTen[count]) ++count;
    return formOf(Candidate{whole, count - 1, count});
  }
  const std::optional<CutDigits> cut = cutDigits(magnitude, limit);
  if (!single) {
    if (cut) {
      // A shortest round trip S of at most 15 digits lies within half a unit
      // of the double's last bit, less than half a unit of the 15th digit:
      // so S is the value rounded to 15 digits, and if that does not read
      // back, no form of 15 digits or fewer does.
      const Candidate fifteen = roundedTo(*cut, limit, 15);
      if (valueOf(fifteen) == magnitude) return formOf(fifteen);
      return formOf(roundedTo(*cut, limit, limit));
    }
    // Beyond the exact range, and subnormal values (whose last bit is
    // coarser, so the reasoning above fails): the conversion's shortest
    // form, searched from its length when it is longer than 15.
    DecimalForm quick = shortestRoundTrip(magnitude);
    const int length = static_cast<int>(quick.digits().size());
    if (length <= 15 && magnitude >= std::numeric_limits<double>::min()) return quick;
    return generalShortest(magnitude, precision, length);
  }
  if (!cut) return generalShortest(magnitude, precision, 1);
  for (int n = 1; n < limit; ++n) {
    const Candidate c = roundedTo(*cut, limit, n);
    if (readsBackAs(valueOf(c), magnitude, precision)) return formOf(c);
  }
  return formOf(roundedTo(*cut, limit, limit));
}

// One scan of the number grammar shared by the reader and the whole-text test.
struct Scan {
  std::size_t end = 0;  // first character not taken
  bool anyDigit = false;
  bool negative = false;
  std::string_view mantissa;  // digits with an optional '.', as typed
  long exponent = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

Scan scanNumber(std::string_view text, std::size_t pos) {
  Scan s;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    s.negative = text[pos] == '-';
    ++pos;
  }
  const std::size_t start = pos;
  while (pos < text.size() && isDigit(text[pos])) {
    ++pos;
    s.anyDigit = true;
  }
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && isDigit(text[pos])) {
      ++pos;
      s.anyDigit = true;
    }
  }
  s.mantissa = text.substr(start, pos - start);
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

// skipBlanks from the start, eight bytes at a time: the figures of a record
// stand right-aligned in wide fields.
std::size_t skipLeadingBlanks(std::string_view text) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  std::size_t pos = 0;
  for (; pos + 8 <= text.size(); pos += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + pos, 8);
    if (word == kBlanks) continue;
    if constexpr (std::endian::native == std::endian::little)
      return pos + static_cast<std::size_t>(std::countr_zero(word ^ kBlanks) / 8);
    break;
  }
  return skipBlanks(text, pos);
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

void DecimalForm::setDigits(std::string_view digits) {
  count_ = std::min(digits.size(), kMaxDigits);
  while (count_ > 1 && digits[count_ - 1] == '0') --count_;
  std::copy_n(digits.begin(), count_, buffer_.begin());
}

DecimalForm decimalForm(double value, Precision precision) {
  value = textValue(value, precision);
  if (value == 0) return {};
  DecimalForm d = shortest(std::fabs(value), precision);
  d.negative = value < 0;
  return d;
}

DecimalForm decimalFormByConversion(double value, Precision precision) {
  value = textValue(value, precision);
  if (value == 0) return {};
  DecimalForm d = generalShortest(std::fabs(value), precision, 1);
  d.negative = value < 0;
  return d;
}

std::string numberText(double value, Precision precision) {
  const bool single = precision == Precision::Single;
  const DecimalForm d = decimalForm(value, precision);
  const std::string_view digits = d.digits();
  if (digits.empty()) return " 0";

  // Longest: sign, point, 17 digits, exponent letter, sign and three digits;
  // or sign, point, two zeros and 7 or 16 digits.
  char text[32];
  std::size_t at = 0;
  text[at++] = d.negative ? '-' : ' ';
  const auto put = [&](std::string_view part) {
    std::copy(part.begin(), part.end(), text + at);
    at += part.size();
  };
  const auto n = digits.size();

  if (d.exponent >= (single ? 7 : 16) || d.exponent < -2) {
    text[at++] = digits[0];
    if (n > 1) {
      text[at++] = '.';
      put(digits.substr(1));
    }
    text[at++] = single ? 'E' : 'D';
    text[at++] = d.exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) text[at++] = '0';
    at = static_cast<std::size_t>(std::to_chars(text + at, text + sizeof text, magnitude).ptr - text);
  } else if (d.exponent < 0) {
    text[at++] = '.';
    put(std::string_view("00", static_cast<std::size_t>(-d.exponent - 1)));
    put(digits);
  } else {
    const auto intLen = static_cast<std::size_t>(d.exponent + 1);
    if (n <= intLen) {
      put(digits);
      std::fill_n(text + at, intLen - n, '0');
      at += intLen - n;
    } else {
      put(digits.substr(0, intLen));
      text[at++] = '.';
      put(digits.substr(intLen));
    }
  }
  return std::string(text, at);
}

std::string plainNumberText(double value) { return numberText(value) + " "; }

namespace {

// The usual field, few digits at a small scale: its value is one correctly
// rounded multiplication or division of two exact doubles. Empty otherwise.
std::optional<double> readExactly(std::string_view mantissa, long exponent) {
  std::uint64_t digits = 0;
  int significant = 0;
  long decimals = 0;  // digits after the point
  bool point = false;
  for (const char c : mantissa) {
    if (c == '.') {
      point = true;
      continue;
    }
    decimals += point;
    if (significant == 0 && c == '0') continue;
    if (++significant > 15) return std::nullopt;  // 10^15 < 2^53: exact
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (digits == 0) return 0.0;
  const long scale = exponent - decimals;
  if (scale < -22 || scale > 22) return std::nullopt;
  const auto whole = static_cast<double>(digits);
  return scale >= 0 ? whole * kDoublePowersOfTen[static_cast<std::size_t>(scale)]
                    : whole / kDoublePowersOfTen[static_cast<std::size_t>(-scale)];
}

// The mantissa and its exponent read as one literal by the conversion.
double readByConversion(const Scan& s) {
  // The mantissa and its exponent as one literal; fields are short, so it
  // is built on the stack unless somebody typed a very long number.
  constexpr std::size_t kShort = 64;
  char onStack[kShort];
  std::string onHeap;
  const std::size_t length = s.mantissa.size() + 1 + 24;
  char* literal = onStack;
  if (length > kShort) {
    onHeap.resize(length);
    literal = onHeap.data();
  }
  char* end = std::copy(s.mantissa.begin(), s.mantissa.end(), literal);
  *end++ = 'e';
  end = std::to_chars(end, literal + length, s.exponent).ptr;
  double value = 0;
  const auto res = std::from_chars(literal, end, value);
  if (res.ec == std::errc::result_out_of_range) {
    value = leadingPosition(s.mantissa) + s.exponent > 0
                ? std::numeric_limits<double>::max()
                : 0.0;
  }
  return value;
}

double withSign(bool negative, double magnitude) { return negative && magnitude != 0 ? -magnitude : magnitude; }
double withSign(const Scan& s, double magnitude) { return withSign(s.negative, magnitude); }

// The usual field, read in one pass: blanks, a sign, at most 15 digits in
// all with or without a point, and no exponent; what readExactly would make
// of it. Empty for anything else, which the general way reads: also a long
// run of leading zeros, which readExactly would still take.
std::optional<double> readPlain(std::string_view text) {
  const char* p = text.data() + skipLeadingBlanks(text);
  const char* const end = text.data() + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  // Digits past 19 wrap, but more than 15 are refused below anyway.
  std::uint64_t digits = 0;
  const char* const whole = p;
  while (p < end && isDigit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
  auto count = static_cast<std::size_t>(p - whole);
  std::size_t decimals = 0;
  if (p < end && *p == '.') {
    const char* const fraction = ++p;
    while (p < end && isDigit(*p)) digits = digits * 10 + static_cast<std::uint64_t>(*p++ - '0');
    decimals = static_cast<std::size_t>(p - fraction);
    count += decimals;
  }
  if (count > 15) return std::nullopt;  // 10^15 < 2^53: exact
  if (p < end) {
    const char letter = static_cast<char>(*p | 0x20);  // E, D in either case
    if (letter == 'e' || letter == 'd') return std::nullopt;
  }
  if (digits == 0) return 0.0;
  return withSign(negative, static_cast<double>(digits) / kDoublePowersOfTen[decimals]);
}

}  // namespace

namespace {

// Apart from the plain field's way, so that the usual call does not pay
// for what this one keeps in registers.
[[gnu::noinline]] double parseNumberInGeneral(std::string_view text) {
  const Scan s = scanNumber(text, skipBlanks(text, 0));
  if (!s.anyDigit) return 0;
  const std::optional<double> exact = readExactly(s.mantissa, s.exponent);
  return withSign(s, exact ? *exact : readByConversion(s));
}

}  // namespace

double parseNumber(std::string_view text) {
  if (const std::optional<double> plain = readPlain(text)) return *plain;
  return parseNumberInGeneral(text);
}

double parseNumberByConversion(std::string_view text) {
  const Scan s = scanNumber(text, skipBlanks(text, 0));
  if (!s.anyDigit) return 0;
  return withSign(s, readByConversion(s));
}

bool isWholeNumberText(std::string_view text) {
  const std::size_t start = skipBlanks(text, 0);
  if (start == text.size()) return true;
  const Scan s = scanNumber(text, start);
  return s.anyDigit && skipBlanks(text, s.end) == text.size();
}

}  // namespace kav
