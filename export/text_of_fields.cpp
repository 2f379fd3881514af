// Field texts for exported files: the padding goes, the characters become UTF-8.
#include "export/text_of_fields.h"

#include "records/cp437.h"

namespace kav {

std::string utf8FieldText(std::string_view stored) {
  const std::size_t end = stored.find_last_not_of(std::string_view(" \0", 2));
  stored = end == std::string_view::npos ? std::string_view() : stored.substr(0, end + 1);
  std::string out;
  for (char c : stored) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

}  // namespace kav
