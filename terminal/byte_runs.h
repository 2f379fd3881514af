// Short runs of bytes filled or copied in place: a screen row takes a run
// of a few cells for every figure and every gap between them, where a call
// to memset or memcpy costs more than the bytes it moves. Runs of up to 16
// bytes are two overlapping stores; longer ones go to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kav {

inline void fillRun(std::uint8_t* at, std::size_t count, std::uint8_t value) {
  if (count > 16) {
    std::memset(at, value, count);
  } else if (count >= 8) {
    const std::uint64_t word = value * std::uint64_t{0x0101010101010101};
    std::memcpy(at, &word, 8);
    std::memcpy(at + count - 8, &word, 8);
  } else if (count >= 4) {
    const std::uint32_t word = value * std::uint32_t{0x01010101};
    std::memcpy(at, &word, 4);
    std::memcpy(at + count - 4, &word, 4);
  } else if (count >= 2) {
    // Not a loop, which the compiler turns back into a call to memset.
    const auto word = static_cast<std::uint16_t>(value * 0x0101);
    std::memcpy(at, &word, 2);
    std::memcpy(at + count - 2, &word, 2);
  } else if (count == 1) {
    *at = value;
  }
}

inline void copyRun(std::uint8_t* to, const char* from, std::size_t count) {
  if (count > 16) {
    std::memcpy(to, from, count);
  } else if (count >= 8) {
    std::uint64_t first, last;
    std::memcpy(&first, from, 8);
    std::memcpy(&last, from + count - 8, 8);
    std::memcpy(to, &first, 8);
    std::memcpy(to + count - 8, &last, 8);
  } else if (count >= 4) {
    std::uint32_t first, last;
    std::memcpy(&first, from, 4);
    std::memcpy(&last, from + count - 4, 4);
    std::memcpy(to, &first, 4);
    std::memcpy(to + count - 4, &last, 4);
  } else if (count >= 2) {
    std::uint16_t first, last;
    std::memcpy(&first, from, 2);
    std::memcpy(&last, from + count - 2, 2);
    std::memcpy(to, &first, 2);
    std::memcpy(to + count - 2, &last, 2);
  } else if (count == 1) {
    *to = static_cast<std::uint8_t>(*from);
  }
}

}  // namespace kav
