// The printer-code lookup and the two pages of the printer list.
#include "setup/printer_code_table.h"

namespace kav {

std::optional<PrinterCode> printerCodeFor(std::uint8_t keyCode) {
  // Below "A", above "k", or between "K" and "a" is not a code letter.
  if (keyCode < 'A' || keyCode > 'k' || (keyCode > 'K' && keyCode < 'a')) return std::nullopt;
  const char letter = static_cast<char>(keyCode >= 'a' ? keyCode - ('a' - 'A') : keyCode);
  return kPrinterCodeTable[static_cast<std::size_t>(letter - 'A')];
}

const std::array<std::string_view, 15> kPrinterListPage1{
    "E - CITIZEN PREMIER 35",
    "C - CITIZEN 120 D & 180 D",
    "C - CITIZEN MSP 10, 15, 20, 25, 44, 45, 50, & 55",
    "C - EPSON LQ-1500 & LQ-2550",
    "C - EPSON MX, RX, PX, EX, LX",
    "D - IBM PROPRINTER",
    "E - NEC 3550",
    "C - OKIDATA 320 & 321",
    "F - OKIDATA MICROLINE 182",
    "G - OKIDATA MICROLINE 290 - STD. MODE",
    "H - OKIDATA MICROLINE 290 - IBM MODE",
    "I - OKIDATA MICROLINE 290 - INTERNATIONAL MODE",
    "C - PANASONIC KX-P1524",
    "D - PANASONIC KX-P1124",
    "C - PANASONIC KX-P1080i",
};

const std::array<std::string_view, 7> kPrinterListPage2{
    "E - QUME SPRINT",
    "C - STAR MICRONICS NX 1000 & NX 1000R",
    "J - TOSHIBA 321 SL - 341 SL",
    "J - TOSHIBA 351 SX",
    "K - TANDY DAISY WHEEL PRINTERS",
    "A - TANDY DMP 106 - DMP 130 - DMP 132 - DMP 440 - 2120",
    "A - SOME OTHER EARLIER TANDY DOT MATRIX PRINTERS",
};

}  // namespace kav
