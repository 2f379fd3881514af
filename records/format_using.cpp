// Numeric output masks. The value is rounded on the digits numberText writes
// for it (the shortest that give it back at its precision), so a figure the
// user typed (1.0005, 70.35) rounds the way it reads rather than the way its
// binary form lies.
#include "records/format_using.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace kav {
namespace {

using Mask = NumberMask;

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
// (empty for none) and exactly the mask's decimals in `decimals`. Written
// in place into a text of its final length, short enough for most masks to
// need no allocation.
std::string layOut(const Mask& m, bool negative, std::string_view whole, std::string_view decimals) {
  // "0" when the mask has places for it.
  const std::size_t digitsBefore = whole.size();
  const bool zeroWhole = digitsBefore == 0 && m.positions > 0;
  const std::size_t shownDigits = zeroWhole ? 1 : digitsBefore;
  const std::size_t commas = m.commas && shownDigits > 0 ? (shownDigits - 1) / 3 : 0;
  // The sign is the value's, so -0.004 shows as -0.00 rather than as zero.
  const std::size_t integerLen = shownDigits + commas + (negative ? 1 : 0);
  const auto positions = static_cast<std::size_t>(m.positions);
  const bool overflow = integerLen > positions;
  const std::size_t blanks = overflow ? 0 : positions - integerLen;
  const std::size_t length = blanks + (overflow ? 1 : 0) + integerLen + (m.point ? 1 + decimals.size() : 0);

  std::string out(length, ' ');
  char* text = out.data() + blanks;
  if (overflow) *text++ = '%';
  if (negative) *text++ = '-';
  if (zeroWhole) {
    *text++ = '0';
  } else if (!m.commas || digitsBefore <= 3) {
    text = std::copy(whole.begin(), whole.end(), text);
  } else {
    // The first group takes what the threes leave over; a comma before
    // each later three.
    std::size_t i = digitsBefore % 3 == 0 ? 3 : digitsBefore % 3;
    text = std::copy_n(whole.begin(), i, text);
    for (; i < digitsBefore; i += 3) {
      *text++ = ',';
      text = std::copy_n(whole.begin() + static_cast<std::ptrdiff_t>(i), 3, text);
    }
  }
  if (m.point) {
    *text++ = '.';
    std::copy(decimals.begin(), decimals.end(), text);
  }
  return out;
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

}  // namespace

void FigureText::spill(const NumberMask& mask, double value, Precision precision, char suffix) {
  std::string text = referenceText(mask, value, precision);
  if (suffix != 0) text += suffix;
  long_ = std::make_unique<const std::string>(std::move(text));
}

FigureText plainNumberFigure(long n) {
  FigureText text;
  const auto magnitude = n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  // Below 10^15 a whole number is an exact double that numberText shows in
  // all its digits after the sign's place.
  if (magnitude >= 1'000'000'000'000'000ul) {
    text.long_ = std::make_unique<const std::string>(plainNumberText(static_cast<double>(n)));
    return text;
  }
  char* end = text.room_ + FigureText::kRoom;
  *--end = ' ';
  char* first = writeDigitsBackwards(magnitude, end);
  *--first = n < 0 ? '-' : ' ';
  text.first_ = static_cast<std::uint8_t>(first - text.room_);
  return text;
}

FigureText figureText(const NumberMask& mask, double value, Precision precision) {
  FigureText text;
  text.write(mask, value, precision);
  return text;
}

std::string formatUsing(const NumberMask& mask, double value, Precision precision) {
  return std::string(figureText(mask, value, precision).view());
}

std::string formatUsing(std::string_view mask, double value, Precision precision) {
  return formatUsing(NumberMask::read(mask), value, precision);
}

std::string formatUsingByDecimalForm(std::string_view mask, double value, Precision precision) {
  return referenceText(NumberMask::read(mask), value, precision);
}

}  // namespace kav
