// Exact decimal arithmetic on a 128-bit mantissa; any overflow is refused
// rather than rounded.
#include "export/exact_decimal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "records/binary_parts.h"
#include "records/digit_pairs.h"

namespace kav {

namespace {

// Beyond these a stored value is no amount of money or units.
constexpr int kMaxPlaces = 18;
constexpr int kMaxIntegerDigits = 18;

bool fitsIn64(__int128 value) { return value >= INT64_MIN && value <= INT64_MAX; }

[[gnu::noinline]] __int128 checkedWideMul(__int128 a, __int128 b) {
  __int128 r;
  if (__builtin_mul_overflow(a, b, &r)) throw DecimalOutOfRange();
  return r;
}

// Two 64-bit factors always fit, in one machine multiplication; the
// checked 128-bit product is a library call.
inline __int128 checkedMul(__int128 a, __int128 b) {
  if (fitsIn64(a) && fitsIn64(b)) return a * b;
  return checkedWideMul(a, b);
}

__int128 checkedAdd(__int128 a, __int128 b) {
  __int128 r;
  if (__builtin_add_overflow(a, b, &r)) throw DecimalOutOfRange();
  return r;
}

// 10^0 to 10^38, the powers a 128-bit mantissa holds.
constexpr auto kPowersOfTen = [] {
  std::array<__int128, 39> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

__int128 powerOfTen(int n) {
  if (n < 0 || n >= static_cast<int>(kPowersOfTen.size())) throw DecimalOutOfRange();
  return kPowersOfTen[static_cast<std::size_t>(n)];
}

// The powers of ten a double holds exactly: one division by one of them is
// correctly rounded, as parseNumber's reading is, and a product with one is
// what pow's would be.
constexpr double kExactTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

ExactDecimal::ExactDecimal(__int128 mantissa, int places) : mantissa_(mantissa), places_(places) { normalise(); }

ExactDecimal ExactDecimal::small(std::int64_t mantissa, int places) {
  ExactDecimal d;
  if (mantissa == 0) return d;
  while (places > 0 && mantissa % 10 == 0) {
    mantissa /= 10;
    --places;
  }
  d.mantissa_ = mantissa;
  d.places_ = places;
  return d;
}

void ExactDecimal::normalise() {
  if (mantissa_ == 0) {
    places_ = 0;
    return;
  }
  // 64-bit division where the mantissa allows: 128-bit division is a call.
  if (fitsIn64(mantissa_)) {
    auto m = static_cast<std::int64_t>(mantissa_);
    while (places_ > 0 && m % 10 == 0) {
      m /= 10;
      --places_;
    }
    mantissa_ = m;
    return;
  }
  while (places_ > 0 && mantissa_ % 10 == 0) {
    mantissa_ /= 10;
    --places_;
  }
}

ExactDecimal ExactDecimal::of(double value, Precision precision) {
  const DecimalForm form = decimalForm(value, precision);
  if (form.digits().empty()) return {};
  const int count = static_cast<int>(form.digits().size());
  if (form.exponent >= kMaxIntegerDigits) throw DecimalOutOfRange();
  // The value is 0.d1d2... x 10^(exponent + 1): count - 1 - exponent places.
  int places = count - 1 - form.exponent;
  std::string digits(form.digits());
  if (places > kMaxPlaces) {
    const int keep = count - (places - kMaxPlaces);
    if (keep <= 0) return {};
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    places = kMaxPlaces;
    __int128 m = 0;
    for (char d : digits) m = checkedAdd(checkedMul(m, 10), d - '0');
    if (up) m = checkedAdd(m, 1);
    return ExactDecimal(form.negative ? -m : m, places);
  }
  __int128 m = 0;
  for (char d : digits) m = checkedAdd(checkedMul(m, 10), d - '0');
  if (places < 0) {
    m = checkedMul(m, powerOfTen(-places));
    places = 0;
  }
  return ExactDecimal(form.negative ? -m : m, places);
}

bool ExactDecimal::readPlain(std::string_view text, int digits, ExactDecimal& decimal, double& value) {
  const char* at = text.data();
  const char* const end = at + text.size();
  auto digitAt = [&](const char* p) { return static_cast<unsigned>(*p - '0'); };
  // Blanks eight at a time: most stored figures are blank.
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  for (std::uint64_t word; end - at >= 8 && (std::memcpy(&word, at, 8), word == kBlanks);) at += 8;
  while (at < end && *at == ' ') ++at;
  if (at == end) {
    decimal = {};
    value = 0;
    return true;
  }
  bool negative = false;
  if (*at == '+' || *at == '-') negative = *at++ == '-';
  // Leading zeros, before the point and after it, are not significant.
  while (at < end && *at == '0') ++at;
  std::uint64_t mantissa = 0;
  int significant = 0, places = 0;
  const int most = std::min(digits, 18);  // 18 digits always fit in 64 bits
  for (; at < end && digitAt(at) <= 9; ++at) {
    if (++significant > most) return false;
    mantissa = mantissa * 10 + digitAt(at);
  }
  if (at < end && *at == '.') {
    ++at;
    if (mantissa == 0)
      for (; at < end && *at == '0'; ++at) ++places;
    for (; at < end && digitAt(at) <= 9; ++at) {
      if (++significant > most) return false;
      mantissa = mantissa * 10 + digitAt(at);
      ++places;
    }
  }
  // An exponent, or more places than the powers above: not plain.
  if (places > 22) return false;
  if (at < end && (*at == 'E' || *at == 'e' || *at == 'D' || *at == 'd')) return false;
  if (mantissa == 0) {
    decimal = {};
    value = 0;
    return true;
  }
  const double magnitude = static_cast<double>(mantissa) / kExactTens[places];
  const auto signedMantissa = static_cast<std::int64_t>(mantissa);
  value = negative ? -magnitude : magnitude;
  decimal = small(negative ? -signedMantissa : signedMantissa, places);
  return true;
}

namespace {

// Whether any of the eight bytes of `word` is an exponent's letter, of
// either case.
bool holdsExponentLetter(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  auto holdsZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHighs) != 0; };
  word |= 0x2020202020202020;  // 'E' and 'D' are 'e' and 'd' now
  return holdsZero(word ^ (kOnes * 'e')) || holdsZero(word ^ (kOnes * 'd'));
}

}  // namespace

bool ExactDecimal::isPlain(std::string_view text, int digits) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const int most = std::min(digits, 18);
  // A text of no more characters than it may have digits (and so places)
  // is plain unless an exponent follows its number, which a text without
  // an exponent's letter cannot have: told of a field of 8 to 16
  // characters from two words of it.
  if (text.size() >= 8 && text.size() <= 16 && static_cast<int>(text.size()) <= most) {
    std::uint64_t first, last;
    std::memcpy(&first, at, 8);
    std::memcpy(&last, end - 8, 8);
    if (!holdsExponentLetter(first) && !holdsExponentLetter(last)) return true;
  }
  auto isDigit = [](char c) { return static_cast<unsigned>(c - '0') <= 9; };
  constexpr std::uint64_t kBlanks = 0x2020202020202020;
  for (std::uint64_t word; end - at >= 8 && (std::memcpy(&word, at, 8), word == kBlanks);) at += 8;
  while (at < end && *at == ' ') ++at;
  if (at == end) return true;
  if (*at == '+' || *at == '-') ++at;
  while (at < end && *at == '0') ++at;
  int significant = 0, places = 0;
  for (; at < end && isDigit(*at); ++at) ++significant;
  if (at < end && *at == '.') {
    ++at;
    if (significant == 0)
      for (; at < end && *at == '0'; ++at) ++places;
    for (; at < end && isDigit(*at); ++at) {
      ++significant;
      ++places;
    }
  }
  if (significant > most || places > 22) return false;
  return at == end || (*at != 'E' && *at != 'e' && *at != 'D' && *at != 'd');
}

std::optional<ExactDecimal::Plain> ExactDecimal::plain(std::string_view text, int digits) {
  Plain plain{};
  if (!readPlain(text, digits, plain.decimal, plain.value)) return std::nullopt;
  return plain;
}

ExactDecimal ExactDecimal::rounded(double value, int places) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e18) throw DecimalOutOfRange();
  if (places < 0 || places >= static_cast<int>(std::size(kExactTens))) throw DecimalOutOfRange();
  const double scaled = std::round(value * kExactTens[places]);
  if (!(std::fabs(scaled) < 1e36)) throw DecimalOutOfRange();
  return ExactDecimal(static_cast<__int128>(scaled), places);
}

ExactDecimal ExactDecimal::exactly(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 1e18) throw DecimalOutOfRange();
  if (value == 0) return {};
  const BinaryParts parts = binaryParts(std::fabs(value));
  const auto bits = static_cast<__int128>(parts.mantissa);
  const int shift = -parts.exponent;  // value = bits / 2^shift
  if (shift <= 0) return ExactDecimal(checkedMul(value < 0 ? -bits : bits, __int128(1) << -shift), 0);
  // bits < 2^53 and 10^18 < 2^60: the product fits; below 2^-70 nothing
  // is left at 18 places.
  if (shift > 120) return {};
  const __int128 scaled = checkedMul(bits, powerOfTen(kMaxPlaces));
  const __int128 m = (scaled + (__int128(1) << (shift - 1))) >> shift;
  return ExactDecimal(value < 0 ? -m : m, kMaxPlaces);
}

ExactDecimal ExactDecimal::quotient(const ExactDecimal& a, const ExactDecimal& b, int places) {
  if (b.isZero()) throw DecimalOutOfRange();
  // a / b x 10^places = a.m x 10^(places - a.p + b.p) / b.m.
  const int scale = places - a.places_ + b.places_;
  __int128 numerator = a.mantissa_, denominator = b.mantissa_;
  if (scale >= 0)
    numerator = checkedMul(numerator, powerOfTen(scale));
  else
    denominator = checkedMul(denominator, powerOfTen(-scale));
  const bool negative = (numerator < 0) != (denominator < 0);
  if (numerator < 0) numerator = -numerator;
  if (denominator < 0) denominator = -denominator;
  __int128 m = numerator / denominator;
  if ((numerator % denominator) * 2 >= denominator) m = checkedAdd(m, 1);
  return ExactDecimal(negative ? -m : m, places);
}

ExactDecimal ExactDecimal::roundedTo(int places) const {
  if (places >= places_) return *this;
  const __int128 divisor = powerOfTen(places_ - places);
  const __int128 magnitude = mantissa_ < 0 ? -mantissa_ : mantissa_;
  __int128 m = magnitude / divisor;
  if ((magnitude % divisor) * 2 >= divisor) ++m;
  return ExactDecimal(mantissa_ < 0 ? -m : m, places);
}

std::strong_ordering operator<=>(const ExactDecimal& a, const ExactDecimal& b) {
  const ExactDecimal difference = a - b;
  return difference.mantissa_ <=> __int128(0);
}

ExactDecimal ExactDecimal::operator-() const {
  // Already in normal form.
  ExactDecimal negated;
  negated.mantissa_ = -mantissa_;
  negated.places_ = places_;
  return negated;
}

ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b) {
  const int places = std::max(a.places_, b.places_);
  // Figures of money and units fit in 64 bits: add them there when they do.
  static constexpr std::int64_t kTens64[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                             1000000000, 10000000000, 100000000000, 1000000000000,
                                             10000000000000, 100000000000000, 1000000000000000,
                                             10000000000000000, 100000000000000000, 1000000000000000000};
  if (fitsIn64(a.mantissa_) && fitsIn64(b.mantissa_) && places - a.places_ <= 18 && places - b.places_ <= 18) {
    std::int64_t x, y, sum;
    if (!__builtin_mul_overflow(static_cast<std::int64_t>(a.mantissa_), kTens64[places - a.places_], &x) &&
        !__builtin_mul_overflow(static_cast<std::int64_t>(b.mantissa_), kTens64[places - b.places_], &y) &&
        !__builtin_add_overflow(x, y, &sum))
      return ExactDecimal::small(sum, places);
  }
  const __int128 x = checkedMul(a.mantissa_, powerOfTen(places - a.places_));
  const __int128 y = checkedMul(b.mantissa_, powerOfTen(places - b.places_));
  return ExactDecimal(checkedAdd(x, y), places);
}

ExactDecimal operator*(const ExactDecimal& a, const ExactDecimal& b) {
  return ExactDecimal(checkedMul(a.mantissa_, b.mantissa_), a.places_ + b.places_);
}


void ExactDecimal::appendTo(std::string& out, int minPlaces) const {
  char text[kMaxText];
  out.append(text, static_cast<std::size_t>(writeTo(text, minPlaces) - text));
}

char* ExactDecimal::writeTo(char* out, int minPlaces) const {
  if (mantissa_ == 0 && minPlaces == 0) {  // a blank figure
    *out = '0';
    return out + 1;
  }
  const unsigned __int128 magnitude = mantissa_ < 0 ? -static_cast<unsigned __int128>(mantissa_) : mantissa_;
  if (magnitude <= UINT64_MAX && places_ <= 2 * kMaxPlaces) {
    // Every figure of money and units: written backwards in one pass, the
    // padding, the decimals one at a time, the whole digits two at a time.
    char text[1 + 20 + 1 + 4 * kMaxPlaces];
    static_assert(sizeof text <= kMaxText);
    char* const end = text + sizeof text;
    char* at = end;
    auto m = static_cast<std::uint64_t>(magnitude);
    const int places = std::max(places_, minPlaces);
    for (int i = std::min(places - places_, 2 * kMaxPlaces); i > 0; --i) *--at = '0';
    if (places > 0) {
      for (int i = 0; i < places_; ++i, m /= 10) *--at = static_cast<char>('0' + m % 10);
      *--at = '.';
    }
    at = writeDigitsBackwards(m, at);  // the 0 of a whole part of none too
    if (mantissa_ < 0) *--at = '-';
    std::memcpy(out, at, static_cast<std::size_t>(end - at));
    return out + (end - at);
  }
  // A wider mantissa's digits, last first, two at a time once 64 bits hold
  // the rest: at most 39 of them, and zeros up to the first whole digit.
  char reversed[48];
  int count = 0;
  unsigned __int128 m = magnitude;
  for (; m > UINT64_MAX; m /= 10) reversed[count++] = static_cast<char>('0' + m % 10);
  for (auto small = static_cast<std::uint64_t>(m); small != 0;) {
    if (small >= 10) {
      const char* pair = twoDigits(small);
      reversed[count++] = pair[1];
      reversed[count++] = pair[0];
      small /= 100;
    } else {
      reversed[count++] = static_cast<char>('0' + small);
      small = 0;
    }
  }
  while (count <= places_) reversed[count++] = '0';
  // The sign, the whole digits, the point, the decimals and the padding.
  char text[48 + 2 * kMaxPlaces];
  static_assert(sizeof text <= kMaxText);
  int length = 0;
  if (mantissa_ < 0) text[length++] = '-';
  for (int i = count - 1; i >= places_; --i) text[length++] = reversed[i];
  const int places = std::max(places_, minPlaces);
  if (places > 0) {
    text[length++] = '.';
    for (int i = places_ - 1; i >= 0; --i) text[length++] = reversed[i];
    for (int i = std::min(places - places_, 2 * kMaxPlaces); i > 0; --i) text[length++] = '0';
  }
  std::memcpy(out, text, static_cast<std::size_t>(length));
  return out + length;
}

std::string ExactDecimal::text(int minPlaces) const {
  std::string out;
  appendTo(out, minPlaces);
  return out;
}

}  // namespace kav
