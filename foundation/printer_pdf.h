// The printer as PDF files: each printout becomes one PDF, laid out as the
// printer would put it on continuous paper. US Letter portrait, Courier at
// 12 characters per inch and 6 lines per inch, 66 lines a page counted from
// the printout's first line; a form feed starts a page. The pitch command
// (ESC and two codes) and other control bytes are not printed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/printer.h"

namespace kav {

namespace paper {
inline constexpr int kPageLines = 66;
// Column 1 stands a quarter of an inch (3 columns) from the left edge.
inline constexpr int kLeftMarginColumns = 3;
}  // namespace paper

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

// The PDF document of `pages`; throws std::runtime_error when the library
// fails.
std::string renderPdf(const std::vector<PaperPage>& pages, const std::string& title);

// Writes each printout to `target`: the file itself when its name ends in
// ".pdf" (replaced each time), otherwise a new file
// `<target>/<name>-<YYYY-MM-DD>-<n>.pdf` in that directory, created when
// missing. A printout with nothing printed in it writes no file.
class PdfPrinter : public PrinterDestination {
 public:
  // `today` as MM-DD-YYYY, for the names of new files.
  PdfPrinter(std::filesystem::path target, std::string today);

  void startPrintout() override { bytes_.clear(); }
  void write(std::string_view bytes) override { bytes_.append(bytes); }
  PrintoutProblem finishPrintout(const std::string& name) override;

  // The file the last printout went to (empty before the first).
  const std::filesystem::path& lastFile() const { return lastFile_; }

 private:
  std::filesystem::path target_;
  std::string today_;
  std::string bytes_;
  std::filesystem::path lastFile_;
};

// True when `path` names a PDF file rather than a directory for them.
bool namesPdfFile(const std::filesystem::path& path);

}  // namespace kav
