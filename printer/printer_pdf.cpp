// PDF printouts: the printer's byte stream laid out on pages of continuous
// paper, drawn with libharu in the built-in Courier font (no font files).
#include "printer/printer_pdf.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <hpdf.h>
#include <langinfo.h>
#include <locale.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "foundation/file_system.h"
#include "records/cp437.h"

namespace kav {

namespace {

// At full size. 12 characters per inch: Courier's advance is 0.6 em, so 10
// points.
constexpr double kFontSize = 10;
constexpr double kColumnWidth = 6;  // points
constexpr double kLineHeight = 12;  // 6 lines per inch
constexpr double kFormHeight = kLineHeight * paper::kPageLines;  // 11 inches
// The baseline sits this far below the top of its line, which leaves
// Courier's ascenders and descenders inside the line.
constexpr double kBaselineDrop = 9;

void dropTrailingBlanks(std::string& text) {
  const auto last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
}

// libharu reports through a handler; the first error is kept and checked.
struct HaruErrors {
  HPDF_STATUS first = HPDF_OK;
  HPDF_STATUS detail = 0;
};

void recordHaruError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
  auto* errors = static_cast<HaruErrors*>(data);
  if (errors->first != HPDF_OK) return;
  errors->first = error;
  errors->detail = detail;
}

class HaruDocument {
 public:
  HaruDocument() : doc_(HPDF_New(recordHaruError, &errors_)) {
    if (!doc_) throw std::runtime_error("the PDF library could not start");
  }
  ~HaruDocument() { HPDF_Free(doc_); }
  HaruDocument(const HaruDocument&) = delete;
  HaruDocument& operator=(const HaruDocument&) = delete;

  HPDF_Doc get() const { return doc_; }
  void check() const {
    if (errors_.first == HPDF_OK) return;
    char text[64];
    std::snprintf(text, sizeof text, "PDF library error %04X (%u)", static_cast<unsigned>(errors_.first),
                  static_cast<unsigned>(errors_.detail));
    throw std::runtime_error(text);
  }

 private:
  HaruErrors errors_;
  HPDF_Doc doc_;
};

std::string isoDate(const std::string& today) {
  if (today.size() != 10) return today;
  return today.substr(6, 4) + "-" + today.substr(0, 2) + "-" + today.substr(3, 2);
}

// A report's name as part of a file name.
std::string fileNamePart(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '.';
    out += plain ? c : '-';
  }
  return out.empty() ? std::string("printout") : out;
}

PrintoutProblem writeProblem(const std::string& what, const std::filesystem::path& path, const std::string& why) {
  return {"THE PRINTOUT COULD NOT BE WRITTEN AS A PDF FILE", what, path.string(), upperCase(why)};
}

bool writeAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      if (put == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

}  // namespace

std::vector<PaperPage> layOutOnPaper(std::string_view bytes) {
  std::vector<PaperPage> pages(1);
  int line = 1;
  std::size_t column = 1;
  std::string text;
  auto endOfLine = [&] {
    dropTrailingBlanks(text);
    if (!text.empty()) pages.back().lines.push_back({line, text});
    text.clear();
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    switch (byte) {
      case 27:  // the pitch command: ESC and its two codes
        i += 2;
        continue;
      case '\r':
        column = 1;
        continue;
      case '\n':
        endOfLine();
        if (++line > paper::kPageLines) {
          pages.emplace_back();
          line = 1;
        }
        continue;
      case '\f':
        endOfLine();
        column = 1;
        // Already at the top of an untouched page, that page is the next one.
        if (line == 1 && pages.back().lines.empty()) continue;
        pages.emplace_back();
        line = 1;
        continue;
      default:
        break;
    }
    if (byte < 32 || byte == 127) continue;  // other control bytes are not printed
    if (text.size() < column) text.resize(column, ' ');
    // A blank struck over a character leaves it, as on paper.
    if (byte != ' ') text[column - 1] = static_cast<char>(byte);
    ++column;
  }
  endOfLine();
  while (!pages.empty() && pages.back().lines.empty()) pages.pop_back();
  return pages;
}

char pdfCharacterFor(std::uint8_t cp437) {
  const char32_t u = cp437ToUnicode(cp437);
  if (u >= 0x20 && u < 0x7F) return static_cast<char>(u);
  if (u == 0xA0) return ' ';
  if (u > 0xA0 && u <= 0xFF) return static_cast<char>(u);  // Latin-1 is Windows-1252 here
  switch (u) {
    case 0x0192: return static_cast<char>(0x83);  // f with hook
    case 0x2219: return static_cast<char>(0xB7);  // bullet operator: middle dot
    case 0x2500: return '-';
    case 0x2550: return '=';
    case 0x2502:
    case 0x2551: return '|';
    case 0x2264: return '<';
    case 0x2265: return '>';
    case 0x2248: return '~';
    case 0x2261: return '=';
    default: break;
  }
  if (u >= 0x2500 && u < 0x2580) return '+';  // the other box-drawing pieces
  if ((u >= 0x2580 && u < 0x25A0) || u == 0x25A0) return '#';  // blocks and shades
  return '?';
}

SheetSize sheetSize(PaperSize paper) {
  // A4 is 210 x 297 mm.
  if (paper == PaperSize::A4) return {210 / 25.4 * 72, 297 / 25.4 * 72};
  return {612, 792};
}

PaperSize paperSizeOfLocale(const std::string& name) {
  if (name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return PaperSize::Letter;
  const locale_t locale = ::newlocale(LC_PAPER_MASK, name.c_str(), locale_t{});
  if (locale == locale_t{}) return PaperSize::Letter;  // not installed: it says nothing
  // Numbers in millimetres, handed back in the pointer itself.
  const auto height = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
  const auto width = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(::nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
  ::freelocale(locale);
  return height == 297 && width == 210 ? PaperSize::A4 : PaperSize::Letter;
}

PaperSize localePaperSize() {
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return paperSizeOfLocale(value);
  return PaperSize::Letter;
}

FormPlacement placeForm(SheetSize sheet, std::size_t widestColumns) {
  const double printableWidth = sheet.width - 2 * paper::kMargin;
  const double printableHeight = sheet.height - 2 * paper::kMargin;
  double scale = std::min(1.0, printableHeight / kFormHeight);
  if (widestColumns > 0) scale = std::min(scale, printableWidth / (double(widestColumns) * kColumnWidth));
  return {scale, paper::kMargin, paper::kMargin};
}

std::string renderPdf(const std::vector<PaperPage>& pages, const std::string& title, PaperSize paper) {
  HaruDocument doc;
  HPDF_Doc pdf = doc.get();
  HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
  HPDF_SetInfoAttr(pdf, HPDF_INFO_CREATOR, "KAVELTO");
  HPDF_SetInfoAttr(pdf, HPDF_INFO_TITLE, fileNamePart(title).c_str());
  HPDF_Font font = HPDF_GetFont(pdf, "Courier", "WinAnsiEncoding");
  doc.check();
  // One scale for every page of the printout, so that its pages match.
  std::size_t widest = 0;
  for (const PaperPage& paperPage : pages)
    for (const PaperLine& line : paperPage.lines) widest = std::max(widest, line.text.size());
  const SheetSize sheet = sheetSize(paper);
  const FormPlacement form = placeForm(sheet, widest);
  for (const PaperPage& paperPage : pages) {
    HPDF_Page page = HPDF_AddPage(pdf);
    HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(sheet.width));
    HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(sheet.height));
    HPDF_Page_BeginText(page);
    HPDF_Page_SetFontAndSize(page, font, static_cast<HPDF_REAL>(kFontSize * form.scale));
    for (const PaperLine& line : paperPage.lines) {
      const std::size_t first = line.text.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      std::string shown;
      for (std::size_t i = first; i < line.text.size(); ++i)
        shown += pdfCharacterFor(static_cast<std::uint8_t>(line.text[i]));
      const double x = form.left + double(first) * kColumnWidth * form.scale;
      const double y =
          sheet.height - form.top - (double(line.number - 1) * kLineHeight + kBaselineDrop) * form.scale;
      HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(y), shown.c_str());
    }
    HPDF_Page_EndText(page);
    doc.check();
  }
  HPDF_SaveToStream(pdf);
  doc.check();
  std::string out;
  for (;;) {
    HPDF_BYTE chunk[8192];
    HPDF_UINT32 size = sizeof chunk;
    const HPDF_STATUS status = HPDF_ReadFromStream(pdf, chunk, &size);
    out.append(reinterpret_cast<const char*>(chunk), size);
    if (status == HPDF_STREAM_EOF) break;
    if (status != HPDF_OK) {
      doc.check();
      throw std::runtime_error("the PDF could not be read back from the library");
    }
    if (size == 0) break;
  }
  return out;
}

bool namesPdfFile(const std::filesystem::path& path) {
  std::error_code ec;
  return upperCase(path.extension().string()) == ".PDF" && !std::filesystem::is_directory(path, ec);
}

PdfPrinter::PdfPrinter(std::filesystem::path target, std::string today, PaperSize paper)
    : today_(std::move(today)), paper_(paper) {
  std::error_code ec;
  target_ = std::filesystem::absolute(target, ec);
  if (ec) target_ = std::move(target);
}

PrintoutProblem PdfPrinter::finishPrintout(const std::string& name) {
  const std::vector<PaperPage> pages = layOutOnPaper(bytes_);
  bytes_.clear();
  if (pages.empty()) return {};
  std::string document;
  try {
    document = renderPdf(pages, name, paper_);
  } catch (const std::exception& e) {
    return {"THE PRINTOUT COULD NOT BE MADE INTO A PDF FILE", upperCase(e.what())};
  }

  const bool toFile = namesPdfFile(target_);
  const std::filesystem::path dir = toFile ? target_.parent_path() : target_;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return writeProblem("THE DIRECTORY COULD NOT BE MADE:", dir, ec.message());

  struct stat there{};
  const bool exists = toFile && ::stat(target_.c_str(), &there) == 0;
  if (exists && !S_ISREG(there.st_mode)) return writeInPlace(document);

  // Written whole under a temporary name, then given its own: a failure
  // (a full disk) leaves neither a part of a PDF nor an empty file, and a
  // file replaced stays as it was until the new one is complete.
  std::filesystem::path file = target_;
  if (exists) file = std::filesystem::canonical(target_, ec);  // through a link, to its file
  if (ec) file = target_;
  const std::filesystem::path tempDir = toFile ? file.parent_path() : dir;
  std::string temp = (tempDir / ".printout-XXXXXX").string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return writeProblem("THE FILE COULD NOT BE MADE:", file, std::strerror(errno));
  struct Unlink {
    const std::string& path;
    ~Unlink() { ::unlink(path.c_str()); }  // gone once renamed or linked
  } unlinkTemp{temp};
  // A new printout is its owner's alone whatever the umask; a replaced
  // file keeps its mode.
  ::fchmod(fd, exists ? there.st_mode & 07777 : kPrivateFileMode);
  const bool written = writeAll(fd, document) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed)
    return writeProblem("THE FILE COULD NOT BE WRITTEN:", file, std::strerror(!written ? writeErrno : errno));

  if (toFile) {
    if (::rename(temp.c_str(), file.c_str()) != 0)
      return writeProblem("THE FILE COULD NOT BE WRITTEN:", file, std::strerror(errno));
  } else {
    // The first free number: link() takes a name only when nobody has it.
    const std::string stem = fileNamePart(name) + "-" + isoDate(today_) + "-";
    bool named = false;
    for (int n = 1; n < 100000 && !named; ++n) {
      file = dir / (stem + std::to_string(n) + ".pdf");
      if (::link(temp.c_str(), file.c_str()) == 0) {
        named = true;
      } else if (errno != EEXIST) {
        return writeProblem("THE FILE COULD NOT BE MADE:", file, std::strerror(errno));
      }
    }
    if (!named) return writeProblem("THE FILE COULD NOT BE MADE:", file, std::strerror(EEXIST));
  }
  lastFile_ = file;
  return {};
}

// A FIFO or a device named as the PDF file takes the printout as it comes.
PrintoutProblem PdfPrinter::writeInPlace(const std::string& document) {
  const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return writeProblem("THE FILE COULD NOT BE MADE:", target_, std::strerror(errno));
  const bool written = writeAll(fd, document);
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed)
    return writeProblem("THE FILE COULD NOT BE WRITTEN:", target_, std::strerror(!written ? writeErrno : errno));
  lastFile_ = target_;
  return {};
}

}  // namespace kav
