// Decimal digits two at a time, for the paths that write figures and dates
// from their back.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kav {

// "00" to "99": the two digits of n at kDigitPairs[2 * n].
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two digits of n % 100. Each works in its argument's width: a 32-bit
// division by 100 is a shorter sequence than a 64-bit one.
template <std::unsigned_integral U>
constexpr const char* twoDigits(U n) {
  return &kDigitPairs[2 * static_cast<std::size_t>(n % 100)];
}

// Writes the digits of `value`, at least one and no leading zero, so that
// they end just before `end`; returns where they begin.
template <std::unsigned_integral U>
inline char* writeDigitsBackwards(U value, char* end) {
  char* at = end;
  for (; value >= 100; value /= 100) {
    at -= 2;
    std::memcpy(at, twoDigits(value), 2);
  }
  if (value >= 10) {
    at -= 2;
    std::memcpy(at, twoDigits(value), 2);
  } else {
    *--at = static_cast<char>('0' + value);
  }
  return at;
}

}  // namespace kav
