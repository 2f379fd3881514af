// A double's binary parts read off its bits, as frexp and ldexp would give
// and take them: those live in the maths library, which no process maps
// unless the rate of return needs it (see CMakeLists.txt), and the record
// fields decode through here on every read.
#pragma once

#include <bit>
#include <cstdint>

namespace kav {

// magnitude = mantissa x 2^exponent, magnitude finite and positive: a
// normal double's mantissa has its leading bit (2^52 <= mantissa < 2^53);
// a subnormal's is its raw bits, below 2^52, at exponent -1074.
struct BinaryParts {
  std::uint64_t mantissa;
  int exponent;
};
constexpr BinaryParts binaryParts(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// mantissa x 2^exponent for 0 < mantissa < 2^53 and a product that is a
// normal double: exact, as ldexp's is.
constexpr double fromBinaryParts(std::uint64_t mantissa, int exponent) {
  const int lead = std::bit_width(mantissa) - 1;  // mantissa's top bit
  const std::uint64_t biased = static_cast<std::uint64_t>(exponent + lead + 1023);
  const std::uint64_t fraction = (mantissa << (52 - lead)) & ((std::uint64_t{1} << 52) - 1);
  return std::bit_cast<double>(biased << 52 | fraction);
}

}  // namespace kav
