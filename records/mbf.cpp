// MBF single and 16-bit integer field encodings. The MBF exponent range is
// shifted against IEEE single (one binade less at the top, two more at the
// bottom, no denormals), so the rounding works on the double's own mantissa
// and exponent instead of going through a float.
#include "records/mbf.h"

#include "records/binary_parts.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace kav {
namespace {

constexpr std::uint32_t kMantissaTop = 1u << 24;  // m / 2^24 lies in [0.5, 1)
constexpr int kMaxExponent = 127;                 // exponent byte 255
constexpr int kMinExponent = -127;                // exponent byte 1

MbfBytes pack(bool negative, std::uint32_t mantissa, int exponent) {
  return {static_cast<std::uint8_t>(mantissa & 0xFF),
          static_cast<std::uint8_t>((mantissa >> 8) & 0xFF),
          static_cast<std::uint8_t>(((mantissa >> 16) & 0x7F) |
                                    (negative ? 0x80 : 0x00)),
          static_cast<std::uint8_t>(exponent + 128)};
}

}  // namespace

MbfBytes encodeMbfSingle(double value) {
  if (value == 0 || std::isnan(value)) return {0, 0, 0, 0};
  const bool negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) return pack(negative, kMantissaTop - 1, kMaxExponent);

  const BinaryParts parts = binaryParts(magnitude);
  // Below every MBF exponent, as every subnormal double is.
  if (parts.mantissa < (std::uint64_t{1} << 52)) return {0, 0, 0, 0};
  int exponent = parts.exponent + 53;  // as frexp gives it: m / 2^53 in [0.5, 1)
  // The 53 bits rounded to 24, half to even.
  constexpr int kDropped = 53 - 24;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDropped - 1);
  const std::uint64_t rest = parts.mantissa & ((std::uint64_t{1} << kDropped) - 1);
  auto mantissa = static_cast<std::uint32_t>(parts.mantissa >> kDropped);
  if (rest > kHalf || (rest == kHalf && (mantissa & 1) != 0)) ++mantissa;
  if (mantissa == kMantissaTop) {  // rounded up into the next binade
    mantissa >>= 1;
    ++exponent;
  }
  if (exponent > kMaxExponent) return pack(negative, kMantissaTop - 1, kMaxExponent);
  if (exponent < kMinExponent) return {0, 0, 0, 0};
  return pack(negative, mantissa, exponent);
}

double decodeMbfSingle(std::span<const std::uint8_t> bytes) {
  std::uint8_t b[4] = {0, 0, 0, 0};
  for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i) b[i] = bytes[i];
  if (b[3] == 0) return 0;
  const std::uint32_t mantissa = (static_cast<std::uint32_t>(b[2] | 0x80) << 16) |
                                 (static_cast<std::uint32_t>(b[1]) << 8) | b[0];
  const double magnitude = fromBinaryParts(mantissa, b[3] - 128 - 24);
  return (b[2] & 0x80) ? -magnitude : magnitude;
}

double toSingle(double value) {
  // The same rounding as encoding and decoding, on the double's own bits:
  // this runs for every single-precision figure shown.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Zero, the most usual figure, without the detour; the format has no
  // negative zero.
  if ((bits << 1) == 0) return 0.0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const int exponent = biased - 1022;  // as frexp gives it
  if (biased == 0 || biased == 0x7FF || exponent < kMinExponent || exponent > kMaxExponent)
    return decodeMbfSingle(encodeMbfSingle(value));
  constexpr int kDropped = 52 - 23;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << (kDropped - 1);
  const std::uint64_t rest = bits & ((std::uint64_t{1} << kDropped) - 1);
  std::uint64_t kept = bits >> kDropped;  // sign, exponent and 23 bits
  // Half to even; a carry into the exponent field is the next binade.
  if (rest > kHalf || (rest == kHalf && (kept & 1) != 0)) ++kept;
  const std::uint64_t rounded = kept << kDropped;
  if (static_cast<int>((rounded >> 52) & 0x7FF) - 1022 > kMaxExponent) return decodeMbfSingle(encodeMbfSingle(value));
  return std::bit_cast<double>(rounded);
}

std::array<std::uint8_t, 2> encodeInt16(long value) {
  if (value < -32768) value = -32768;
  if (value > 32767) value = 32767;
  const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
  return {static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>(bits >> 8)};
}

int decodeInt16(std::span<const std::uint8_t> bytes) {
  const std::uint16_t low = bytes.size() > 0 ? bytes[0] : 0;
  const std::uint16_t high = bytes.size() > 1 ? bytes[1] : 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

}  // namespace kav
