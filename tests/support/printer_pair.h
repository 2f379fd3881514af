// Two printers given the same lines, one through a fast path and one the
// way that path stands for, and random texts for them: mostly printable,
// with a control byte now and then.
#pragma once

#include <random>
#include <string>

#include "printer/printer.h"
#include "tests/support/scenario.h"

namespace kav::testing {

struct PrinterPair {
  TempDir dir;
  PrinterPort fast{dir / "FAST"};
  PrinterPort reference{dir / "REFERENCE"};

  void setWidth(int columns) {
    fast.setWidth(columns);
    reference.setWidth(columns);
  }
  void print(std::string_view text) {
    fast.print(text);
    reference.print(text);
  }
  void endLine() {
    fast.endLine();
    reference.endLine();
  }
  // Ends both printouts: the bytes each sent.
  std::pair<std::string, std::string> sent() {
    fast.endPrintout();
    reference.endPrintout();
    return {readBytes(dir / "FAST"), readBytes(dir / "REFERENCE")};
  }
};

// The widths the printers are set to: the usual, the compressed and a narrow one.
inline constexpr int kPrinterWidths[] = {80, 132, 40};

// `length` bytes, each printable but for about one in `oneIn`, which may be
// any byte at all.
inline std::string mostlyPrintable(std::mt19937& rng, std::size_t length, int oneIn) {
  std::uniform_int_distribution<int> kind(0, oneIn - 1), anyByte(0, 255), printable(0x20, 0x7E);
  std::string text(length, ' ');
  for (char& c : text) c = static_cast<char>(kind(rng) > 0 ? printable(rng) : anyByte(rng));
  return text;
}

}  // namespace kav::testing
