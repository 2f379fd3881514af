// Stored texts (code page 437, blank-padded to their fields) as the UTF-8
// text of an exported file.
#pragma once

#include <string>
#include <string_view>

namespace kav {

// The text without its padding: trailing blanks and zero bytes dropped.
std::string utf8FieldText(std::string_view stored);

}  // namespace kav
