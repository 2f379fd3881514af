// The printer codes the setup program offers: one letter per printer
// family, each standing for the two bytes that follow ESC to switch the
// printer to 12 characters per inch, and the printer list shown to the user
// in two pages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kav {

struct PrinterCode {
  char letter;  // capital letter; the small letter means the same
  int code1;
  int code2;
};

inline constexpr std::array<PrinterCode, 11> kPrinterCodeTable{{
    {'A', 23, 0},
    {'B', 77, 0},
    {'C', 77, 0},
    {'D', 58, 0},
    {'E', 73, 0},
    {'F', 30, 28},
    {'G', 33, 48},
    {'H', 33, 50},
    {'I', 33, 110},
    {'J', 69, 10},
    {'K', 14, 0},
}};

// The codes for a key's character code: A to K or a to k; nothing for any
// other key (the keys the code choice refuses).
std::optional<PrinterCode> printerCodeFor(std::uint8_t keyCode);

// The printer list, each line as shown. B is in the table but no listed
// printer uses it.
extern const std::array<std::string_view, 15> kPrinterListPage1;
extern const std::array<std::string_view, 7> kPrinterListPage2;

}  // namespace kav
