// Byte-level checks of the MBF single and 16-bit integer field encodings,
// including the range ends where MBF and IEEE single part ways.
#include "records/mbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace kav {
namespace {

const double kLargest = std::ldexp(1.0 - std::ldexp(1.0, -24), 127);
const double kSmallest = std::ldexp(1.0, -128);

struct EncodeCase {
  double value;
  MbfBytes bytes;
};

TEST(MbfSingle, EncodesKnownValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const EncodeCase kCases[] = {
      {0.0, {0x00, 0x00, 0x00, 0x00}},
      {-0.0, {0x00, 0x00, 0x00, 0x00}},
      {1.0, {0x00, 0x00, 0x00, 0x81}},
      {0.5, {0x00, 0x00, 0x00, 0x80}},
      {-2.0, {0x00, 0x00, 0x80, 0x82}},
      {10.0, {0x00, 0x00, 0x20, 0x84}},
      {100.0, {0x00, 0x00, 0x48, 0x87}},
      {1234.5, {0x00, 0x50, 0x1A, 0x8B}},
      {0.001, {0x6F, 0x12, 0x03, 0x77}},
      // Range ends: saturate with the sign, flush below the smallest.
      {kLargest, {0xFF, 0xFF, 0x7F, 0xFF}},
      {1e39, {0xFF, 0xFF, 0x7F, 0xFF}},
      {-inf, {0xFF, 0xFF, 0xFF, 0xFF}},
      {inf, {0xFF, 0xFF, 0x7F, 0xFF}},
      {std::ldexp(1.0, 127), {0xFF, 0xFF, 0x7F, 0xFF}},  // would need byte 0x100
      {kSmallest, {0x00, 0x00, 0x00, 0x01}},
      {-kSmallest, {0x00, 0x00, 0x80, 0x01}},
      {std::ldexp(1.0, -129), {0x00, 0x00, 0x00, 0x00}},
      {1e-300, {0x00, 0x00, 0x00, 0x00}},
      {std::numeric_limits<double>::quiet_NaN(), {0x00, 0x00, 0x00, 0x00}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(encodeMbfSingle(c.value), c.bytes) << "value " << c.value;
  }
}

struct RoundCase {
  double value;
  double single;
};

TEST(MbfSingle, RoundsToNearestSingle) {
  const RoundCase kCases[] = {
      {1234567.89, 1234567.875},
      {0.1, static_cast<double>(0.1f)},
      {16777217.0, 16777216.0},  // tie: even mantissa
      {16777219.0, 16777220.0},  // tie: even mantissa upwards
      {-16777219.0, -16777220.0},
      {16777217.5, 16777218.0},
      // Normal in MBF, an IEEE denormal that would lose its low bit.
      {std::ldexp(1.0 + std::ldexp(1.0, -23), -127),
       std::ldexp(1.0 + std::ldexp(1.0, -23), -127)},
      {1e39, kLargest},
      {-1e39, -kLargest},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(toSingle(c.value), c.single) << "value " << c.value;
  }
  EXPECT_NEAR(toSingle(0.1), 0.100000001490116, 1e-15);
  for (const double zero : {0.0, -0.0}) {
    EXPECT_EQ(toSingle(zero), 0.0);
    EXPECT_FALSE(std::signbit(toSingle(zero))) << "the format has no negative zero";
    EXPECT_EQ(std::signbit(toSingle(zero)), std::signbit(decodeMbfSingle(encodeMbfSingle(zero))));
  }
}

// Inside the range both formats hold exactly the same values, so the
// compiler's float conversion is an independent oracle.
TEST(MbfSingle, AgreesWithFloatInCommonRange) {
  std::mt19937_64 rng(20240601);
  std::uniform_real_distribution<double> mantissa(0.5, 1.0);
  std::uniform_int_distribution<int> exponent(-124, 127);
  for (int i = 0; i < 20000; ++i) {
    const double v = std::ldexp(mantissa(rng), exponent(rng)) * (i % 2 ? -1 : 1);
    if (std::fabs(static_cast<double>(static_cast<float>(v))) > kLargest) continue;
    ASSERT_EQ(toSingle(v), static_cast<double>(static_cast<float>(v))) << v;
    const MbfBytes b = encodeMbfSingle(v);
    ASSERT_EQ(decodeMbfSingle(b), toSingle(v));
  }
}

// Every exponent byte, the two below float's range too: the bytes decode
// to the value the format defines (0.1mmm... x 2^(exponent - 128)) and
// encode back to themselves.
TEST(MbfSingle, EveryExponentByteDecodesAndEncodesBack) {
  std::mt19937 rng(20261226);
  for (int exponent = 1; exponent <= 255; ++exponent) {
    for (int i = 0; i < 40; ++i) {
      const std::uint32_t bits = rng() & 0xFFFFFFu;
      const MbfBytes b = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                          static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(exponent)};
      const double magnitude = std::ldexp((bits & 0x7FFFFFu) | 0x800000u, exponent - 128 - 24);
      ASSERT_EQ(decodeMbfSingle(b), (bits & 0x800000u) ? -magnitude : magnitude) << "exponent byte " << exponent;
      ASSERT_EQ(encodeMbfSingle(decodeMbfSingle(b)), b) << "exponent byte " << exponent;
    }
  }
}

struct DecodeCase {
  std::vector<std::uint8_t> bytes;
  double value;
};

TEST(MbfSingle, DecodesZeroExponentAndShortInput) {
  const DecodeCase kCases[] = {
      {{0x12, 0x34, 0x56, 0x00}, 0.0},  // leftover mantissa bits, exponent 0
      {{}, 0.0},
      {{0x00, 0x00, 0x20}, 0.0},  // exponent byte missing
      {{0x00, 0x00, 0x00, 0x81, 0x20, 0x20}, 1.0},  // blanks after the number
      {{0xFF, 0xFF, 0xFF, 0xFF}, -kLargest},
      {{0x00, 0x00, 0x00, 0x01}, kSmallest},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(decodeMbfSingle(c.bytes), c.value) << "size " << c.bytes.size();
  }
}

struct Int16Case {
  long value;
  std::array<std::uint8_t, 2> bytes;
  int back;
};

TEST(Int16Field, EncodesLittleEndianAndClamps) {
  const Int16Case kCases[] = {
      {0, {0x00, 0x00}, 0},
      {5, {0x05, 0x00}, 5},
      {258, {0x02, 0x01}, 258},
      {-1, {0xFF, 0xFF}, -1},
      {-2, {0xFE, 0xFF}, -2},
      {32767, {0xFF, 0x7F}, 32767},
      {-32768, {0x00, 0x80}, -32768},
      {40000, {0xFF, 0x7F}, 32767},
      {-40000, {0x00, 0x80}, -32768},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(encodeInt16(c.value), c.bytes) << c.value;
    EXPECT_EQ(decodeInt16(c.bytes), c.back) << c.value;
  }
}

TEST(Int16Field, MissingBytesReadAsZero) {
  const std::uint8_t high[] = {0xFF};
  EXPECT_EQ(decodeInt16(high), 255);
  EXPECT_EQ(decodeInt16({}), 0);
  const std::uint8_t padded[] = {0x05, 0x00, 0x20};
  EXPECT_EQ(decodeInt16(padded), 5);
}

}  // namespace
}  // namespace kav
