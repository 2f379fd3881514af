// PDF printouts: the byte stream laid out on 66-line pages, CP437 shown in
// the font's characters, and a real two-page PDF read back with poppler's
// pdftotext (every line at its column and on its page) and checked by qpdf;
// the file names and the failures of the PDF destination.
#include "printer/printer_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <optional>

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

void PrintTo(const PaperLine& line, std::ostream* out) { *out << line.number << ":\"" << line.text << "\""; }

namespace {

TEST(PdfLayout, BytesBecomeLinesOnPagesOf66) {
  std::string sixtySeven;
  for (int i = 1; i <= 67; ++i) sixtySeven += "L" + std::to_string(i) + "\r\n";
  std::string blankPageBetween = "FIRST\r\n";
  for (int i = 1; i < 2 * 66; ++i) blankPageBetween += "\r\n";  // to line 1 of page 3
  blankPageBetween += "THIRD\r\n";
  const struct {
    const char* name;
    std::string bytes;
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
  const struct {
    int cp437;
    int shown;  // Windows-1252
  } kCases[] = {
      {'A', 'A'},  {'~', '~'},  {130, 0xE9}, {156, 0xA3}, {159, 0x83}, {225, 0xDF}, {248, 0xB0},
      {250, 0xB7}, {249, 0xB7}, {255, ' '},  {196, '-'},  {205, '='},  {179, '|'},  {186, '|'},
      {218, '+'},  {197, '+'},  {219, '#'},  {176, '#'},  {254, '#'},  {224, '?'},  {158, '?'},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(static_cast<std::uint8_t>(pdfCharacterFor(static_cast<std::uint8_t>(c.cp437))), c.shown)
        << "CP437 " << c.cp437;
}

// Line k of the known printout: its text and column; every 10th is blank.
int columnOf(int k) { return 1 + (k * 7) % 80; }
std::string textOf(int k) { return "L" + std::to_string(k) + "-" + std::string(k % 4, 'X'); }

// The form's scale on each sheet: Letter's 10.5 printable inches hold the
// 11 inches of 66 lines at 6 lpi scaled down; A4's 11.19 hold them as they
// are.
const struct {
  PaperSize paper;
  const char* name;
  const char* pdfinfo;
  double scale;
} kSheets[] = {
    {PaperSize::Letter, "letter", "612 x 792 pts (letter)", 10.5 / 11},
    {PaperSize::A4, "a4", "595.276 x 841.89 pts (A4)", 1},
};

TEST(PdfPrinter, ATwoPagePrintoutComesBackLineByLineAtItsColumns) {
  for (const auto& sheet : kSheets) {
    SCOPED_TRACE(sheet.name);
    TempDir dir;
    const fs::path pdf = dir / "printout.pdf";
    {
      PrinterPort p(std::make_unique<PdfPrinter>(pdf, "01-02-2026", sheet.paper));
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
    EXPECT_NE(info.text.find(sheet.pdfinfo), std::string::npos) << info.text;

    const auto pages = pdfPages(pdf, 6 * sheet.scale);
    ASSERT_EQ(pages.size(), 2u);
    for (int k = 1; k <= 70; ++k) {
      SCOPED_TRACE("line " + std::to_string(k));
      const auto& page = pages[static_cast<std::size_t>((k - 1) / 66)];
      const std::size_t index = static_cast<std::size_t>((k - 1) % 66);
      ASSERT_LT(index, page.size());
      std::string expected;
      if (k % 10 != 0)
        expected = std::string(std::size_t(columnOf(k) - 1 + paper::kLeftMarginColumns), ' ') + textOf(k);
      if (k == 5) expected += " \xC3\xA9-- ";  // UTF-8 from pdftotext
      while (!expected.empty() && expected.back() == ' ') expected.pop_back();
      EXPECT_EQ(page[index], expected);
    }
  }
}

// Read back by word boxes: on each page of each sheet every character lies
// a quarter inch inside every edge; column 1 stands at that margin, line 1
// just below it, and the 66 lines of the form are evenly spaced at the
// sheet's scale, a 90-column line (the widest report) included.
TEST(PdfPrinter, EveryPageLiesInsideTheQuarterInchMargins) {
  for (const auto& sheet : kSheets) {
    SCOPED_TRACE(sheet.name);
    TempDir dir;
    const fs::path pdf = dir / "printout.pdf";
    {
      PrinterPort p(std::make_unique<PdfPrinter>(pdf, "01-02-2026", sheet.paper));
      p.setWidth(132);
      for (int k = 1; k <= 2 * paper::kPageLines; ++k) {
        const std::string number = std::to_string(k);
        p.print("L" + number);
        p.at(85, "R" + number + std::string(5 - number.size(), 'X'));  // ends at column 90
        p.endLine();
      }
      ASSERT_TRUE(p.endPrintout().empty());
    }
    KAVELTO_SKIP_WITHOUT_PDF_READERS();
    const auto pages = testing::pdfWordBoxes(pdf);
    ASSERT_EQ(pages.size(), 2u);
    const SheetSize size = sheetSize(sheet.paper);
    const double s = sheet.scale;
    constexpr double kSlack = 0.01;  // pdftotext's rounding
    for (std::size_t n = 0; n < pages.size(); ++n) {
      SCOPED_TRACE("page " + std::to_string(n + 1));
      const auto& page = pages[n];
      EXPECT_NEAR(page.width, size.width, kSlack);
      EXPECT_NEAR(page.height, size.height, kSlack);
      ASSERT_EQ(page.words.size(), 2u * paper::kPageLines);
      const std::string firstWord = "L" + std::to_string(int(n) * paper::kPageLines + 1);
      double firstTop = -1;
      for (const auto& word : page.words)
        if (word.text == firstWord) firstTop = word.yMin;
      ASSERT_GE(firstTop, 0) << firstWord;
      for (const auto& word : page.words) {
        SCOPED_TRACE(word.text);
        EXPECT_GE(word.xMin, 18 - kSlack);
        EXPECT_GE(word.yMin, 18 - kSlack);
        EXPECT_LE(word.xMax, page.width - 18 + kSlack);
        EXPECT_LE(word.yMax, page.height - 18 + kSlack);
        const bool left = word.text[0] == 'L';
        const int k = std::stoi(word.text.substr(1));
        const int line = (k - 1) % paper::kPageLines;  // from 0
        EXPECT_EQ((k - 1) / paper::kPageLines, int(n));
        EXPECT_NEAR(word.yMin, firstTop + line * 12 * s, kSlack);
        EXPECT_NEAR(word.xMin, 18 + (left ? 0 : 84 * 6 * s), kSlack);
        EXPECT_NEAR(word.xMax - word.xMin, double(word.text.size()) * 6 * s, kSlack);
      }
      // Line 1 sits just below the margin: its characters' tops within the line.
      EXPECT_GE(firstTop, 18);
      EXPECT_LT(firstTop, 18 + 12 * s);
    }
  }
}

TEST(PdfPrinter, ALineTooWideForTheSheetScalesTheWholePrintoutDown) {
  const SheetSize a4 = sheetSize(PaperSize::A4);
  const struct {
    std::size_t widest;
    double scale;
  } kCases[] = {
      {0, 1}, {90, 1}, {93, 1}, {120, (a4.width - 36) / (120 * 6)}, {132, (a4.width - 36) / (132 * 6)},
  };
  for (const auto& c : kCases) {
    const FormPlacement form = placeForm(a4, c.widest);
    EXPECT_NEAR(form.scale, c.scale, 1e-9) << c.widest << " columns";
    EXPECT_EQ(form.left, 18);
    EXPECT_EQ(form.top, 18);
    EXPECT_LE(double(c.widest) * 6 * form.scale, a4.width - 36 + 1e-9);
  }
  EXPECT_NEAR(placeForm(sheetSize(PaperSize::Letter), 90).scale, 756.0 / 792, 1e-9);
}

// The paper a child process finds with the environment `env` (nullptr
// values unset): of the locale `name`, or the environment's when none. In
// a child, so that the environment stays the test's, and left with _exit:
// glibc keeps a copy of LOCPATH for good, which a leak check would report.
std::optional<PaperSize> paperInChild(const std::vector<std::pair<const char*, const char*>>& env,
                                      const char* name = nullptr) {
  const pid_t child = ::fork();
  if (child == 0) {
    for (const auto& [variable, value] : env) {
      if (value)
        ::setenv(variable, value, 1);
      else
        ::unsetenv(variable);
    }
    const PaperSize paper = name ? paperSizeOfLocale(name) : localePaperSize();
    ::_exit(paper == PaperSize::A4 ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) return std::nullopt;
  return WEXITSTATUS(status) == 1 ? PaperSize::A4 : PaperSize::Letter;
}

// The paper of the locale, asked of the C library: two locales built for the
// test (where the system has the locale sources) say A4 and Letter; the C
// locale and one that is not installed say nothing, which is Letter.
TEST(PdfPaper, TheLocaleNamesThePaper) {
  TempDir dir;
  const bool built =
      runCommand("localedef -i en_GB -f UTF-8 '" + (dir / "en_GB.UTF-8").string() + "' && localedef -i en_US -f UTF-8 '" +
                 (dir / "en_US.UTF-8").string() + "'")
          .status == 0;
  const std::string locpath = dir.path().string();
  const std::pair<const char*, const char*> here{"LOCPATH", locpath.c_str()};

  for (const char* name : {"C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8"})  // glibc's C locale is A4, but says nothing
    EXPECT_EQ(paperInChild({here}, name), PaperSize::Letter) << name;
  if (!built) GTEST_SKIP() << "localedef cannot build en_GB and en_US here";
  EXPECT_EQ(paperInChild({here}, "en_GB.UTF-8"), PaperSize::A4);
  EXPECT_EQ(paperInChild({here}, "en_US.UTF-8"), PaperSize::Letter);

  // LC_ALL over LC_PAPER over LANG, as setlocale takes them.
  const struct {
    const char* all;
    const char* paper;
    const char* lang;
    PaperSize expected;
  } kCases[] = {
      {nullptr, nullptr, nullptr, PaperSize::Letter},
      {nullptr, nullptr, "en_GB.UTF-8", PaperSize::A4},
      {nullptr, "en_GB.UTF-8", "en_US.UTF-8", PaperSize::A4},
      {nullptr, "en_US.UTF-8", "en_GB.UTF-8", PaperSize::Letter},
      {"en_US.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", PaperSize::Letter},
      {"", "en_GB.UTF-8", nullptr, PaperSize::A4},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(paperInChild({here, {"LC_ALL", c.all}, {"LC_PAPER", c.paper}, {"LANG", c.lang}}), c.expected)
        << (c.all ? c.all : "-") << " " << (c.paper ? c.paper : "-") << " " << (c.lang ? c.lang : "-");
}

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
  PdfPrinter& printer = *destination;
  PrinterPort p(std::move(destination));
  p.namePrintout("investment-S1");
  p.print("ONE");
  ASSERT_TRUE(p.endPrintout().empty());
  EXPECT_EQ(printer.lastFile(), pdfs / "investment-S1-2026-01-02-1.pdf");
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

// A printout of a few lines to `target`, in a child process whose files
// may not grow past `fileLimit` bytes (a full disk for its writes): 0 when
// it went through, 1 when its failure to be written was told, 2 otherwise.
int printInChild(const fs::path& target, rlim_t fileLimit) {
  const pid_t child = ::fork();
  if (child == 0) {
    const rlimit limit{fileLimit, fileLimit};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
    PrinterPort p(std::make_unique<PdfPrinter>(target, "01-02-2026"));
    for (int k = 1; k <= 40; ++k) {
      p.print("LINE " + std::to_string(k) + " OF A PRINTOUT THAT DOES NOT FIT");
      p.endLine();
    }
    const PrintoutProblem problem = p.endPrintout();
    ::_exit(problem.empty() ? 0 : problem.size() == 4 && problem[1] == "THE FILE COULD NOT BE WRITTEN:" ? 1 : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> entriesOf(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const fs::path& path) {
  struct stat st{};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// On a full disk a PDF printout leaves nothing it made (no empty file, no
// part of one) and the file it would have replaced as it was. Written, a
// new PDF is 0600 whatever the umask; a replaced one keeps its mode.
TEST(PdfPrinter, AFailedPdfLeavesNothingAndANewOneIsTheOwnersAlone) {
  KAVELTO_SKIP_WITHOUT_PDF_READERS();
  const mode_t umaskWas = ::umask(0);
  TempDir dir;
  const fs::path kept = dir / "kept.pdf";
  writeBytes(kept, "OLD");
  ::chmod(kept.c_str(), 0644);
  const struct {
    const char* name;
    fs::path target;
    std::vector<std::string> before;  // the directory's entries after the failure
    fs::path made;                    // the file the printout makes
    mode_t mode;
  } kCases[] = {
      {"a file replaced", kept, {"kept.pdf"}, kept, 0644},
      {"a new file", dir / "new.pdf", {"kept.pdf"}, dir / "new.pdf", 0600},
      {"a directory", dir / "pdfs", {}, dir / "pdfs" / "printout-2026-01-02-1.pdf", 0600},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(printInChild(c.target, 512), 1);
    const fs::path place = c.target.extension() == ".pdf" ? c.target.parent_path() : c.target;
    if (fs::exists(place)) {
      EXPECT_EQ(entriesOf(place), c.before);
    } else {
      EXPECT_TRUE(c.before.empty());
    }
    EXPECT_EQ(readBytes(kept), "OLD");
    EXPECT_EQ(modeOf(kept), 0644u);

    EXPECT_EQ(printInChild(c.target, RLIM_INFINITY), 0);
    EXPECT_TRUE(validPdf(c.made));
    EXPECT_EQ(modeOf(c.made), c.mode);
    writeBytes(kept, "OLD");  // for the next case
  }
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"kept.pdf", "new.pdf", "pdfs"}));
  EXPECT_EQ(entriesOf(dir / "pdfs"), std::vector<std::string>{"printout-2026-01-02-1.pdf"});
  ::umask(umaskWas);
}

// Through a link the PDF file is the link's target, replaced; the link stays.
TEST(PdfPrinter, APdfFileReachedThroughALinkReplacesItsTarget) {
  KAVELTO_SKIP_WITHOUT_PDF_READERS();
  TempDir dir;
  writeBytes(dir / "real.pdf", "OLD");
  fs::create_symlink(dir / "real.pdf", dir / "link.pdf");
  EXPECT_EQ(printInChild(dir / "link.pdf", RLIM_INFINITY), 0);
  EXPECT_TRUE(fs::is_symlink(dir / "link.pdf"));
  EXPECT_TRUE(validPdf(dir / "real.pdf"));
  EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"link.pdf", "real.pdf"}));
}

TEST(PdfPrinter, APrintoutWithNothingPrintedWritesNoFile) {
  TempDir dir;
  PrinterPort p(std::make_unique<PdfPrinter>(dir / "pdfs", "01-02-2026"));
  p.sendPitchCodes(77, 0);
  p.blankLines(3);
  EXPECT_TRUE(p.endPrintout().empty());
  EXPECT_FALSE(fs::exists(dir / "pdfs"));
}

TEST(PdfPrinter, APlaceThatCannotBeWrittenIsTold) {
  TempDir dir;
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
