// Code page 437, the character set of every screen, file and printout, and
// its mapping to Unicode for the terminal and for screen dumps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kav {

char32_t cp437ToUnicode(std::uint8_t byte);
std::optional<std::uint8_t> unicodeToCp437(char32_t codePoint);

void appendUtf8(std::string& out, char32_t codePoint);
// Decodes one UTF-8 sequence at text[pos]; advances pos; invalid bytes
// decode as U+FFFD one byte at a time.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);


// CP437 bytes of the box-drawing characters used by the menus.
namespace box {
inline constexpr char kTopLeft = static_cast<char>(218);
inline constexpr char kHorizontal = static_cast<char>(196);
inline constexpr char kTopRight = static_cast<char>(191);
inline constexpr char kVertical = static_cast<char>(179);
inline constexpr char kSeparatorLeft = static_cast<char>(198);
inline constexpr char kDouble = static_cast<char>(205);
inline constexpr char kSeparatorRight = static_cast<char>(181);
inline constexpr char kBottomLeft = static_cast<char>(192);
inline constexpr char kBottomRight = static_cast<char>(217);
inline constexpr char kFullBlock = static_cast<char>(219);
}  // namespace box

}  // namespace kav
