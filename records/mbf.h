// Byte encodings of numbers inside record fields: the 4-byte MBF single
// and the 16-bit little-endian integer. Values outside a format's range are
// clamped so a stored field is never invalid.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace kav {

using MbfBytes = std::array<std::uint8_t, 4>;

// The largest magnitude an MBF single holds, (1 - 2^-24) x 2^127.
inline constexpr double kLargestMbfSingle = (1.0 - 0x1p-24) * 0x1p127;

// Nearest single-precision value in MBF layout; 0 is four zero bytes.
// Magnitudes beyond the largest MBF value are stored as that value with
// the sign; magnitudes below the smallest become 0. NaN is stored as 0.
MbfBytes encodeMbfSingle(double value);

// Reads the first 4 bytes (missing bytes count as zero); exponent byte 0
// is 0 whatever the other bytes hold.
double decodeMbfSingle(std::span<const std::uint8_t> bytes);

// Rounds a double to the nearest single-precision value (what an MBF field
// keeps), saturating like encodeMbfSingle.
double toSingle(double value);

std::array<std::uint8_t, 2> encodeInt16(long value);  // clamped to int16
int decodeInt16(std::span<const std::uint8_t> bytes);  // missing bytes = 0

}  // namespace kav
