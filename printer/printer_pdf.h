// The printer as PDF files: each printout becomes one PDF, laid out as the
// printer would put it on continuous paper: the form of 66 lines a page at
// 12 characters per inch and 6 lines per inch, counted from the printout's
// first line (a form feed starts a page), in Courier. The form is placed on
// the printable area of a Letter or A4 sheet, a quarter inch inside each
// edge, scaled evenly where the sheet is too small for it. The pitch
// command (ESC and two codes) and other control bytes are not printed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "printer/printer.h"

namespace kav {

namespace paper {
inline constexpr int kPageLines = 66;
// What an office printer cannot print on: a quarter inch along each edge.
inline constexpr double kMargin = 18;  // points
// Column 1 stands a quarter of an inch (3 columns at full size) from the left edge.
inline constexpr int kLeftMarginColumns = 3;
}  // namespace paper

enum class PaperSize { Letter, A4 };

// The sheet in points, portrait.
struct SheetSize {
  double width = 0;
  double height = 0;
};
SheetSize sheetSize(PaperSize paper);

// The paper LC_PAPER names (through LC_ALL, LC_PAPER, LANG, as setlocale
// takes them): A4 where that locale's paper is A4, Letter otherwise, and
// for the C and POSIX locales, which say nothing about paper.
PaperSize localePaperSize();
// The same for the locale `name`.
PaperSize paperSizeOfLocale(const std::string& name);

// One line of a page: its number (1 to 66) and its CP437 text from column 1,
// without trailing blanks.
struct PaperLine {
  int number = 0;
  std::string text;
  bool operator==(const PaperLine&) const = default;
};
// The lines of a page that carry text.
struct PaperPage {
  std::vector<PaperLine> lines;
};

// The pages of a printout's bytes; empty when nothing in it is printed.
// Blank pages between printed ones are kept, blank pages at the end dropped.
std::vector<PaperPage> layOutOnPaper(std::string_view bytes);

// The character the PDF shows for a CP437 byte, in the font's encoding
// (Windows-1252): the same character where the font has it, otherwise a
// look-alike ("+" for box corners, "-" for rules, "#" for blocks, "?").
char pdfCharacterFor(std::uint8_t cp437);

// Where the form lies on a sheet: its scale (1 at 12 cpi and 6 lpi) and
// the top left corner of its first line's first column, in points from the
// sheet's left and top edges. `widestColumns` is the longest line of the
// printout: a line too wide for the sheet scales the form down with it.
struct FormPlacement {
  double scale = 1;
  double left = 0;
  double top = 0;
};
FormPlacement placeForm(SheetSize sheet, std::size_t widestColumns);

// The PDF document of `pages`; throws std::runtime_error when the library
// fails.
std::string renderPdf(const std::vector<PaperPage>& pages, const std::string& title,
                      PaperSize paper = PaperSize::Letter);

// Writes each printout to `target`: the file itself when its name ends in
// ".pdf" (replaced each time, through a link to its file; a FIFO or a
// device is written in place), otherwise a new file
// `<target>/<name>-<YYYY-MM-DD>-<n>.pdf` in that directory, created when
// missing. A printout with nothing printed in it writes no file; one that
// cannot be written leaves no file and the one it would replace as it was.
// New files are 0600.
class PdfPrinter : public PrinterDestination {
 public:
  // `today` as MM-DD-YYYY, for the names of new files.
  PdfPrinter(std::filesystem::path target, std::string today, PaperSize paper = PaperSize::Letter);

  void startPrintout() override { bytes_.clear(); }
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  PrintoutProblem finishPrintout(const std::string& name) override;

  PaperSize paper() const { return paper_; }
  // The file the last printout went to (empty before the first).
  const std::filesystem::path& lastFile() const { return lastFile_; }

 private:
  PrintoutProblem writeInPlace(const std::string& document);

  std::filesystem::path target_;
  std::string today_;
  PaperSize paper_;
  std::string bytes_;
  std::filesystem::path lastFile_;
};

// True when `path` names a PDF file rather than a directory for them.
bool namesPdfFile(const std::filesystem::path& path);

}  // namespace kav
