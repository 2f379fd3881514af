// Decimal numbers held exactly, for amounts that accounting tools add up to
// the last digit: a journal entry must balance exactly, and the figures in
// it are the decimals the user typed, not their nearest binary values.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <string>

#include "records/number_text.h"

namespace kav {

// A number too large (or with too many decimals) to be held exactly.
class DecimalOutOfRange : public std::range_error {
 public:
  DecimalOutOfRange() : std::range_error("a number too large to export") {}
};

// mantissa x 10^-places, places >= 0, kept without trailing zeros.
class ExactDecimal {
 public:
  ExactDecimal() = default;
  explicit ExactDecimal(long long whole) : mantissa_(whole) {}

  // The decimal a stored value stands for: the shortest digits that give
  // the value back at its precision (what was typed, for a typed field).
  static ExactDecimal of(double value, Precision precision = Precision::Double);
  // A computed value rounded half away from zero to `places` decimals.
  static ExactDecimal rounded(double value, int places);
  // The binary value itself, every digit of it up to 18 decimals (rounded
  // half away from zero beyond them).
  static ExactDecimal exactly(double value);
  // a / b rounded half away from zero to `places` decimals; b not zero.
  static ExactDecimal quotient(const ExactDecimal& a, const ExactDecimal& b, int places);

  // A stored field's text when it is a plain decimal of at most `digits`
  // significant digits (blanks, a sign, digits with at most one point, and
  // no exponent after them): the value parseNumber reads from it and the
  // decimal itself, which is the shortest form of that value at any
  // precision that holds `digits` digits. Nothing for any other text.
  struct Plain;
  static std::optional<Plain> plain(std::string_view text, int digits);
  // The same into `decimal` and `value`, for a reader that has them in
  // place; false, with both untouched, for any other text.
  static bool readPlain(std::string_view text, int digits, ExactDecimal& decimal, double& value);
  // Whether readPlain reads `text`, told without reading it.
  static bool isPlain(std::string_view text, int digits);

  int places() const { return places_; }
  // Rounded half away from zero to at most `places` decimals.
  ExactDecimal roundedTo(int places) const;

  bool isZero() const { return mantissa_ == 0; }
  bool negative() const { return mantissa_ < 0; }
  ExactDecimal operator-() const;
  friend ExactDecimal operator+(const ExactDecimal& a, const ExactDecimal& b);
  friend ExactDecimal operator-(const ExactDecimal& a, const ExactDecimal& b) { return a + -b; }
  friend ExactDecimal operator*(const ExactDecimal& a, const ExactDecimal& b);
  ExactDecimal& operator+=(const ExactDecimal& b) { return *this = *this + b; }
  ExactDecimal& operator-=(const ExactDecimal& b) { return *this = *this - b; }
  friend bool operator==(const ExactDecimal& a, const ExactDecimal& b) = default;
  friend std::strong_ordering operator<=>(const ExactDecimal& a, const ExactDecimal& b);
  ExactDecimal abs() const { return negative() ? -*this : *this; }

  // Plain decimal text: "-" for negatives, no exponent, no grouping, at
  // least `minPlaces` decimals ("-1017.50" for minPlaces 2).
  std::string text(int minPlaces = 0) const;
  // The same text appended to `out`, made without a temporary string.
  void appendTo(std::string& out, int minPlaces = 0) const;
  // The same text written from `out`, which has room for kMaxText
  // characters; the end of what was written.
  static constexpr std::size_t kMaxText = 96;
  char* writeTo(char* out, int minPlaces = 0) const;

 private:
  ExactDecimal(__int128 mantissa, int places);
  // The same from a 64-bit mantissa, in 64-bit arithmetic.
  static ExactDecimal small(std::int64_t mantissa, int places);
  void normalise();

  __int128 mantissa_ = 0;
  int places_ = 0;
};

struct ExactDecimal::Plain {
  double value;
  ExactDecimal decimal;
};

}  // namespace kav
