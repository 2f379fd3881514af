// Printer bytes: CR LF line ends, columns, the 132-column break and the
// pitch codes.
#include "foundation/file_system.h"
#include "printer/printer.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/stat.h>

#include "tests/support/printer_pair.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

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

// Texts of every length and byte, control bytes anywhere in them and next
// to bytes of the upper half: what is printed is the text with each control
// byte as a blank, however the check runs through the text.
TEST(PrinterPort, EveryControlByteIsBlankedWhereverItStands) {
  std::mt19937 rng(20261225);
  std::uniform_int_distribution<int> length(0, 60), kind(0, 9), anyByte(0, 255), printable(0x20, 0x7E);
  TempDir dir;
  PrinterPort p(dir / "LPT1");
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    std::string text(static_cast<std::size_t>(length(rng)), ' ');
    for (char& c : text) c = static_cast<char>(kind(rng) < 8 ? printable(rng) : anyByte(rng));
    p.print(text);
    p.endLine();
    for (char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      expected += byte < 0x20 || byte == 0x7F ? ' ' : c;
    }
    expected += "\r\n";
  }
  p.endPrintout();
  EXPECT_EQ(readBytes(dir / "LPT1"), expected);
}

// An item placed at a column sends what a tab to the column and printing
// the text send: items before and after the printer's column, ending before
// or past the width, with control bytes or without, at several widths.
TEST(PrinterPort, AnItemAtAColumnIsATabAndItsText) {
  std::mt19937 rng(20261226);
  std::uniform_int_distribution<int> column(-2, 140), length(0, 30), items(0, 9);
  testing::PrinterPair printers;
  for (int line = 0; line < 3000; ++line) {
    printers.setWidth(testing::kPrinterWidths[line % 3]);
    for (int n = items(rng); n > 0; --n) {
      const std::string text = testing::mostlyPrintable(rng, static_cast<std::size_t>(length(rng)), 20);
      const int at = column(rng);
      printers.fast.at(at, text);
      printers.reference.tab(at);
      printers.reference.print(text);
      ASSERT_EQ(printers.fast.column(), printers.reference.column()) << "line " << line;
    }
    printers.endLine();
  }
  const auto [placed, reference] = printers.sent();
  EXPECT_GT(placed.size(), 100000u);
  EXPECT_EQ(placed, reference);
}

TEST(PrinterPort, AnUnreachableDeviceIsReported) {
  PrinterPort p("/nonexistent-dir/LPT1");
  EXPECT_THROW(p.print("x"), FileError);
}

// The default printer file is a data file: a link or a FIFO in its place is
// refused (nothing reaches the link's target, the open does not hang), a
// new one is 0600 whatever the umask and an existing one keeps its mode. A
// file the user named follows its link.
TEST(FilePrinter, TheDataRootsPrinterFileIsADataFile) {
  TempDir dir;
  const mode_t umaskWas = ::umask(0);
  writeBytes(dir / "target", "");
  std::filesystem::create_symlink(dir / "target", dir / "link");
  ::mkfifo((dir / "fifo").c_str(), 0600);
  writeBytes(dir / "existing", "OLD");
  ::chmod((dir / "existing").c_str(), 0644);
  const struct {
    const char* name;
    PrinterFile kind;
    bool refused;
    mode_t mode;  // of the file written
    const char* written;
  } kCases[] = {
      {"link", PrinterFile::InDataRoot, true, 0, "target"},
      {"fifo", PrinterFile::InDataRoot, true, 0, nullptr},
      {"new", PrinterFile::InDataRoot, false, 0600, "new"},
      {"existing", PrinterFile::InDataRoot, false, 0644, "existing"},
      {"link", PrinterFile::UsersOwn, false, 0666, "target"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + (c.kind == PrinterFile::UsersOwn ? " (the user's)" : ""));
    const std::string before = c.written ? readBytes(dir / c.written) : "";
    PrinterPort p(std::make_unique<FilePrinter>(dir / c.name, c.kind));
    if (c.refused) {
      EXPECT_THROW(p.print("X"), FileError);
      if (c.written) {
        EXPECT_EQ(readBytes(dir / c.written), before);
      }
      continue;
    }
    p.print("X");
    p.endLine();
    EXPECT_TRUE(p.endPrintout().empty());
    EXPECT_EQ(readBytes(dir / c.written), before + "X\r\n");
    struct stat st{};
    ::stat((dir / c.written).c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, c.mode);
  }
  ::umask(umaskWas);
}

}  // namespace
}  // namespace kav
