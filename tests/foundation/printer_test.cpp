// Printer bytes: CR LF line ends, columns, the 132-column break and the
// pitch codes.
#include "foundation/printer.h"
#include "foundation/file_system.h"

#include <gtest/gtest.h>

#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;

TEST(PrinterPort, LinesEndInCrLfAndItemsStandAtColumns) {
  TempDir dir;
  PrinterPort p(dir / "LPT1");
  p.print("REC.");
  p.at(10, "X");
  p.endLine();
  p.printNumber(-2);
  p.endLine();
  p.endPrintout();
  EXPECT_EQ(readBytes(dir / "LPT1"), "REC.     X\r\n-2 \r\n");
}

TEST(PrinterPort, ALineLongerThanTheWidthBreaksAfterIt) {
  TempDir dir;
  PrinterPort p(dir / "LPT1");
  p.setWidth(132);
  p.print(std::string(140, 'a'));
  p.endLine();
  p.endPrintout();
  EXPECT_EQ(readBytes(dir / "LPT1"), std::string(132, 'a') + "\r\n" + std::string(8, 'a') + "\r\n");
}

TEST(PrinterPort, PitchCodesAreThreeRawBytesWithoutLineEnd) {
  TempDir dir;
  PrinterPort p(dir / "LPT1");
  p.sendPitchCodes(77, 0);
  p.at(3, "T");
  p.endPrintout();
  EXPECT_EQ(readBytes(dir / "LPT1"), std::string("\x1B\x4D\x00  T", 6));
}

// Printed text never drives the printer: each control byte in it prints as
// a blank in its column, whatever the piece it comes in.
TEST(PrinterPort, ControlBytesInTextPrintAsBlanks) {
  const struct {
    std::string text;
    std::string printed;
  } cases[] = {
      {"A\aB", "A B"},
      {"\x1b" "E", " E"},
      {"CR\rLF\nFF\f", "CR LF FF "},
      {std::string("NUL\0", 4), "NUL "},
      {"DEL\x7f", "DEL "},
      {"\x1f\x20\x7e\x80\xb3", std::string(" \x20\x7e\x80\xb3")},  // CP437 bytes stay
  };
  for (const auto& c : cases) {
    TempDir dir;
    PrinterPort p(dir / "LPT1");
    p.print(c.text);
    p.at(12, "|");
    p.endLine();
    p.endPrintout();
    EXPECT_EQ(readBytes(dir / "LPT1"), c.printed + std::string(11 - c.printed.size(), ' ') + "|\r\n") << c.text;
  }
  // A long piece is blanked and broken at the width alike.
  TempDir dir;
  PrinterPort p(dir / "LPT1");
  p.setWidth(4);
  p.print("AB\x1b" "CD\a");
  p.endLine();
  p.endPrintout();
  EXPECT_EQ(readBytes(dir / "LPT1"), "AB C\r\nD \r\n");
}

TEST(PrinterPort, AnUnreachableDeviceIsReported) {
  PrinterPort p("/nonexistent-dir/LPT1");
  EXPECT_THROW(p.print("x"), FileError);
}

}  // namespace
}  // namespace kav
