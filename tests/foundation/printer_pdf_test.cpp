// PDF printouts: the byte stream laid out on 66-line pages, CP437 shown in
// the font's characters, and a real two-page PDF read back with poppler's
// pdftotext (every line at its column and on its page) and checked by qpdf;
// the file names and the failures of the PDF destination.
#include "foundation/printer_pdf.h"

#include <gtest/gtest.h>

#include "tests/support/pdf_text.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::pdfPages;
using testing::readBytes;
using testing::runCommand;
using testing::TempDir;
namespace fs = std::filesystem;
using testing::validPdf;
using testing::writeBytes;

using Lines = std::vector<PaperLine>;

}  // namespace

// googletest finds this function by argument-dependent lookup in the namespace of PaperLine, and
// that lookup does not look into unnamed namespaces. So it stands directly in kav, between two
// unnamed blocks, and has to stay there for failures to show number and text.
void PrintTo(const PaperLine& line, std::ostream* out) { *out << line.number << ":\"" << line.text << "\""; }

namespace {

TEST(PdfLayout, BytesBecomeLinesOnPagesOf66) {
  std::string sixtySeven;
  for (int i = 1; i <= 67; ++i) sixtySeven += "L" + std::to_string(i) + "\r\n";
  std::string blankPageBetween = "FIRST\r\n";
  for (int i = 1; i < 2 * 66; ++i) blankPageBetween += "\r\n";  // to line 1 of page 3
  blankPageBetween += "THIRD\r\n";
  // Literals are split where a hex escape would swallow the next letter, and carry a length where
  // the bytes hold a NUL. In the struck-over case C replaces A, D lands in column 3 and the blanks
  // printed over earlier letters erase nothing, which leaves CBD.
  const struct {
    const char* name;
    std::string bytes;
    // One list per page, with only the lines that have text, numbered from 1. Leading blanks stay
    // because they place the text; trailing ones are dropped.
    std::vector<Lines> pages;
  } kCases[] = {
      {"lines and columns", "A\r\n\r\n  B   C  \r\n", {{{1, "A"}, {3, "  B   C"}}}},
      {"67 lines", sixtySeven, {{}, {{1, "L67"}}}},
      {"pitch codes not printed", std::string("\x1B\x21\x30X", 4), {{{1, "X"}}}},
      {"pitch codes mid-line", std::string("AB\x1B\x4D\x00" "C", 6), {{{1, "ABC"}}}},
      {"other controls not printed", "A\x07\x01" "B\x7F\r\n", {{{1, "AB"}}}},
      {"form feed starts a page", "A\r\n\fB\r\n", {{{1, "A"}}, {{1, "B"}}}},
      {"form feed at the top of a page", "\fA", {{{1, "A"}}}},
      {"a blank page between is kept", blankPageBetween, {{{1, "FIRST"}}, {}, {{1, "THIRD"}}}},
      {"struck over", "AB\rC\r  D\r \r\n", {{{1, "CBD"}}}},
      {"nothing printed", std::string("\x1B\x4D\x00\r\n\r\n\f\r\n", 9), {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<PaperPage> pages = layOutOnPaper(c.bytes);
    std::vector<Lines> expected = c.pages;
    if (std::string(c.name) == "67 lines")
      for (int i = 1; i <= 66; ++i) expected[0].push_back({i, "L" + std::to_string(i)});
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t p = 0; p < pages.size(); ++p) EXPECT_EQ(pages[p].lines, expected[p]) << "page " << p + 1;
  }
}

TEST(PdfLayout, Cp437ShowsAsTheFontsCharacters) {
  // Letters and signs found in both sets move to their other code, as 130 does to 0xE9.
  // Line-drawing characters become - = | or +, blocks and shades become #, and the rest a question
  // mark.
  const struct {
    int cp437;
    int shown;  // Windows-1252
  } kCases[] = {
      {'A', 'A'},  {'~', '~'},  {130, 0xE9}, {156, 0xA3}, {159, 0x83}, {225, 0xDF}, {248, 0xB0},
      {250, 0xB7}, {249, 0xB7}, {255, ' '},  {196, '-'},  {205, '='},  {179, '|'},  {186, '|'},
      {218, '+'},  {197, '+'},  {219, '#'},  {176, '#'},  {254, '#'},  {224, '?'},  {158, '?'},
  };
  // The cast to an unsigned byte matters where char is signed: 0xE9 would otherwise compare as
  // -23.
  for (const auto& c : kCases)
    EXPECT_EQ(static_cast<std::uint8_t>(pdfCharacterFor(static_cast<std::uint8_t>(c.cp437))), c.shown)
        << "CP437 " << c.cp437;
}

// Line k of the known printout: its text and column; every 10th is blank.
int columnOf(int k) { return 1 + (k * 7) % 90; }
std::string textOf(int k) { return "L" + std::to_string(k) + "-" + std::string(k % 4, 'X'); }

TEST(PdfPrinter, ATwoPagePrintoutComesBackLineByLineAtItsColumns) {
  TempDir dir;
  const fs::path pdf = dir / "printout.pdf";
  {
    PrinterPort p(std::make_unique<PdfPrinter>(pdf, "01-02-2026"));
    p.setWidth(132);
    p.sendPitchCodes(33, 48);  // printable codes: "!0" must not show
    for (int k = 1; k <= 70; ++k) {
      if (k % 10 != 0) p.at(columnOf(k), textOf(k));
      if (k == 5) p.print(std::string(" \x82\xC4\xC4 \x07", 6));  // e, a rule, a bell
      p.endLine();
    }
    EXPECT_TRUE(p.endPrintout().empty());
  }
  KAVELTO_SKIP_WITHOUT_PDF_READERS();
  EXPECT_TRUE(validPdf(pdf));
  const auto info = runCommand("pdfinfo '" + pdf.string() + "'");
  EXPECT_NE(info.text.find("612 x 792 pts (letter)"), std::string::npos) << info.text;

  const auto pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 2u);
  for (int k = 1; k <= 70; ++k) {
    SCOPED_TRACE("line " + std::to_string(k));
    const auto& page = pages[static_cast<std::size_t>((k - 1) / 66)];
    const std::size_t index = static_cast<std::size_t>((k - 1) % 66);
    ASSERT_LT(index, page.size());
    std::string expected;
    if (k % 10 != 0) expected = std::string(std::size_t(columnOf(k) - 1 + paper::kLeftMarginColumns), ' ') + textOf(k);
    if (k == 5) expected += " \xC3\xA9-- ";  // UTF-8 from pdftotext
    while (!expected.empty() && expected.back() == ' ') expected.pop_back();
    EXPECT_EQ(page[index], expected);
  }
}

// The target names a .PDF file, so both printouts go to the same path. A single page holding
// SECOND shows that the second one was not appended.
TEST(PdfPrinter, APdfFileIsReplacedByEachPrintout) {
  TempDir dir;
  const fs::path pdf = dir / "REPORT.PDF";
  PrinterPort p(std::make_unique<PdfPrinter>(pdf, "01-02-2026"));
  p.print("FIRST");
  p.endLine();
  ASSERT_TRUE(p.endPrintout().empty());
  p.print("SECOND");
  p.endLine();
  ASSERT_TRUE(p.endPrintout().empty());
  KAVELTO_SKIP_WITHOUT_PDF_READERS();
  const auto pages = pdfPages(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0], "   SECOND");
}

TEST(PdfPrinter, ADirectoryGetsANewFileNamedForEachPrintout) {
  TempDir dir;
  const fs::path pdfs = dir / "made" / "pdfs";
  auto destination = std::make_unique<PdfPrinter>(pdfs, "01-02-2026");
  // The reference is taken before the move and stays good because p owns the destination until the
  // test ends.
  PdfPrinter& printer = *destination;
  PrinterPort p(std::move(destination));
  p.namePrintout("investment-S1");
  p.print("ONE");
  ASSERT_TRUE(p.endPrintout().empty());
  // The file name is the printout's name, the date with its year moved to the front, and a counter
  // from 1.
  EXPECT_EQ(printer.lastFile(), pdfs / "investment-S1-2026-01-02-1.pdf");
  // With -2 occupied, the next printout has to take -3.
  writeBytes(pdfs / "investment-S1-2026-01-02-2.pdf", "kept");  // a name already taken
  p.namePrintout("investment-S1");
  p.print("TWO");
  ASSERT_TRUE(p.endPrintout().empty());
  EXPECT_EQ(printer.lastFile(), pdfs / "investment-S1-2026-01-02-3.pdf");
  EXPECT_EQ(readBytes(pdfs / "investment-S1-2026-01-02-2.pdf"), "kept");
  KAVELTO_SKIP_WITHOUT_PDF_READERS();
  EXPECT_EQ(pdfPages(pdfs / "investment-S1-2026-01-02-1.pdf").at(0).at(0), "   ONE");
  EXPECT_EQ(pdfPages(pdfs / "investment-S1-2026-01-02-3.pdf").at(0).at(0), "   TWO");
}

TEST(PdfPrinter, APrintoutWithNothingPrintedWritesNoFile) {
  TempDir dir;
  // Pitch codes and blank lines open a job but lay out to no page, so not even the directory is
  // made and no problem is reported.
  PrinterPort p(std::make_unique<PdfPrinter>(dir / "pdfs", "01-02-2026"));
  p.sendPitchCodes(77, 0);
  p.blankLines(3);
  EXPECT_TRUE(p.endPrintout().empty());
  EXPECT_FALSE(fs::exists(dir / "pdfs"));
}

TEST(PdfPrinter, APlaceThatCannotBeWrittenIsTold) {
  TempDir dir;
  // A plain file as parent makes the directory step fail; /proc exists, so there the failure comes
  // at creating the file.
  writeBytes(dir / "file", "x");
  const struct {
    const char* name;
    fs::path target;
    const char* what;
  } kCases[] = {
      {"directory under a file", dir / "file" / "pdfs", "THE DIRECTORY COULD NOT BE MADE:"},
      {"file under a file", dir / "file" / "out.pdf", "THE DIRECTORY COULD NOT BE MADE:"},
      {"read-only place", "/proc/kavelto-printout.pdf", "THE FILE COULD NOT BE MADE:"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    PrinterPort p(std::make_unique<PdfPrinter>(c.target, "01-02-2026"));
    p.print("TEXT");
    const PrintoutProblem problem = p.endPrintout();
    ASSERT_EQ(problem.size(), 4u);
    EXPECT_EQ(problem[0], "THE PRINTOUT COULD NOT BE WRITTEN AS A PDF FILE");
    EXPECT_EQ(problem[1], c.what);
    EXPECT_FALSE(problem[3].empty());
  }
}

}  // namespace
}  // namespace kav
