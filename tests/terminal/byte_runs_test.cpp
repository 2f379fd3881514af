// The short-run fills and copies against the library's, over every length
// a screen row can take at random places in it, with guard bytes around.
#include "terminal/byte_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>

namespace kav {
namespace {

constexpr std::size_t kGuard = 8;
constexpr std::size_t kRow = 80;
using Bytes = std::array<std::uint8_t, kRow + 2 * kGuard>;

Bytes randomBytes(std::mt19937& random) {
  Bytes bytes;
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

TEST(ByteRuns, FillAndCopyAgreeWithTheLibraryOverEveryLength) {
  std::mt19937 random(20261225);
  for (int round = 0; round < 20000; ++round) {
    const std::size_t count = random() % (kRow + 1);
    const std::size_t at = kGuard + random() % (kRow - count + 1);
    const auto value = static_cast<std::uint8_t>(random());

    const Bytes before = randomBytes(random);
    Bytes fast = before, reference = before;
    fillRun(fast.data() + at, count, value);
    std::fill_n(reference.data() + at, count, value);
    ASSERT_EQ(fast, reference) << "fill of " << count << " at " << at;

    std::array<char, kRow> source;
    for (auto& c : source) c = static_cast<char>(random());
    fast = before, reference = before;
    copyRun(fast.data() + at, source.data(), count);
    std::copy_n(source.data(), count, reference.data() + at);
    ASSERT_EQ(fast, reference) << "copy of " << count << " at " << at;
  }
}

}  // namespace
}  // namespace kav
