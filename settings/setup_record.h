// The settings file "SETIT" in the data root: the graphics answer and the
// two printer pitch codes. Written by the setup program, read by KAVELTO at
// start-up, before the risk chart and at the printer set-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/io_context.h"
#include "records/record_file.h"

namespace kav {

namespace setit {
inline constexpr std::string_view kFileName = "SETIT";
inline constexpr int kRecordLength = 128;
inline constexpr Field graphicsCapable{0, 1, FieldEncoding::Text};
inline constexpr Field printerCode1{1, 3, FieldEncoding::DecimalText};
inline constexpr Field printerCode2{4, 3, FieldEncoding::DecimalText};
static_assert(fieldsFit(kRecordLength, {graphicsCapable, printerCode1, printerCode2}));
}  // namespace setit

struct SetupRecord {
  std::uint8_t graphicsCapable = 0;  // '1' means graphics
  int printerCode1 = 0;
  int printerCode2 = 0;
};

// Changes to the data root, reads record 1 of "SETIT" (creating an empty
// file when missing) and closes it. Codes are the nearest whole numbers of
// their fields, 0 for empty fields, kept within one byte.
SetupRecord readSetup(IoContext& io);

// A printer code as stored: its plain number text, without the leading
// blank when it has three digits, so that no digit is cut.
std::string printerCodeText(int code);

}  // namespace kav
