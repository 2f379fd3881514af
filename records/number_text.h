// The decimal text form of numbers used in decimal-text fields, names and
// unmasked output, and the lenient reader for it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kav {

enum class Precision { Single, Double };

// Leading blank (or "-"), shortest digits that give the value back at the
// precision (at most 7 or 16 significant; a tie at the last kept digit
// rounds away from zero), no leading zero below 1, exponent form ("E"/"D")
// for magnitudes >= 1e7 / 1e16 or < 0.01.
std::string numberText(double value, Precision precision = Precision::Double);

// A value's decimal form at its precision, as numberText writes it:
// 0 has no digits; otherwise |value| = d.ddd x 10^exponent. The digits live
// in the form itself, so making one never allocates.
struct DecimalForm {
  static constexpr std::size_t kMaxDigits = 17;  // the most a double needs

  bool negative = false;
  int exponent = 0;

  // Significant digits, no trailing zeros.
  std::string_view digits() const { return {buffer_.data(), count_}; }
  // Takes at most kMaxDigits digits; trailing zeros are dropped.
  void setDigits(std::string_view digits);

 private:
  std::array<char, kMaxDigits> buffer_{};
  std::size_t count_ = 0;
};
DecimalForm decimalForm(double value, Precision precision);
// The same form from decimal conversions alone, every value by the general
// path: the reference that decimalForm's integer arithmetic is tested against.
DecimalForm decimalFormByConversion(double value, Precision precision);

// A number shown without a mask: its numberText followed by one blank.
std::string plainNumberText(double value);

// The value a text form shows: rounded to single for Single; NaN as 0 and
// infinities as the largest double for Double.
double textValue(double value, Precision precision);

// Skips blanks, reads sign, digits, point, exponent; stops at the first
// character that cannot continue; 0 when no digit was read. The exponent
// letter is E or D in either case: "1.5e3" and "2d2" are read as typed.
double parseNumber(std::string_view text);
// The same by the conversion alone: the reference that parseNumber's exact
// path for short numbers is tested against.
double parseNumberByConversion(std::string_view text);

// True when the whole text (blanks around it allowed) is one number as
// parseNumber reads it; an empty or blank text counts as a number (0).
bool isWholeNumberText(std::string_view text);

}  // namespace kav
