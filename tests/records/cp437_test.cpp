// Typed characters and price-file text go to code page 437 bytes: every
// glyph the screen shows must come back to its byte, and nothing else may.
#include "records/cp437.h"

#include <gtest/gtest.h>

#include <map>

namespace kav {
namespace {

TEST(Cp437, EveryCodePointComesBackToTheLowestByteShowingIt) {
  // The plain reading: the bytes that show a code point, lowest first;
  // ASCII and the control characters are their own bytes.
  std::map<char32_t, std::uint8_t> lowest;
  for (int b = 255; b >= 1; --b) lowest[cp437ToUnicode(static_cast<std::uint8_t>(b))] = static_cast<std::uint8_t>(b);
  for (char32_t cp = 0; cp < 0x80; ++cp) lowest[cp] = static_cast<std::uint8_t>(cp);

  for (char32_t cp = 0; cp < 0x30000; ++cp) {
    const auto found = lowest.find(cp);
    const auto byte = unicodeToCp437(cp);
    if (found == lowest.end()) {
      EXPECT_FALSE(byte.has_value()) << std::hex << static_cast<unsigned>(cp);
    } else {
      ASSERT_TRUE(byte.has_value()) << std::hex << static_cast<unsigned>(cp);
      EXPECT_EQ(*byte, found->second) << std::hex << static_cast<unsigned>(cp);
    }
  }
  EXPECT_FALSE(unicodeToCp437(0x10FFFF).has_value());
}

TEST(Cp437, KnownGlyphs) {
  EXPECT_EQ(unicodeToCp437(0x2502), std::optional<std::uint8_t>(0xB3));  // box line
  EXPECT_EQ(unicodeToCp437(0x263A), std::optional<std::uint8_t>(0x01));  // smiling face
  EXPECT_EQ(unicodeToCp437(0x2302), std::optional<std::uint8_t>(0x7F));  // house
  EXPECT_EQ(unicodeToCp437(0x00A0), std::optional<std::uint8_t>(0xFF));  // no-break space
  EXPECT_EQ(unicodeToCp437(0x00E9), std::optional<std::uint8_t>(0x82));  // e acute
  EXPECT_EQ(unicodeToCp437(0x0080), std::nullopt);
  EXPECT_EQ(unicodeToCp437(0x20AC), std::nullopt);  // the euro sign is not in the page
}

}  // namespace
}  // namespace kav
