// Reading PDF printouts back for tests: poppler's pdftotext at the pitch of
// the printout (6 points a character at 12 characters per inch, full size)
// gives each page as its lines; pdftotext -bbox gives every word's box.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/needed_tools.h"

namespace kav::testing {

struct CommandOutput {
  int status = -1;
  std::string text;  // standard output and error
};

inline CommandOutput runCommand(const std::string& command) {
  CommandOutput out;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.text.append(buffer, got);
  const int status = ::pclose(pipe);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

inline std::vector<std::string> splitAt(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t i; (i = text.find(at, from)) != std::string::npos; from = i + 1)
    parts.push_back(text.substr(from, i - from));
  parts.push_back(text.substr(from));
  return parts;
}

// A column of a printout on Letter: 6 points scaled to fit the 11 inches of
// a page's 66 lines in the sheet's 10.5 printable inches.
inline constexpr double kLetterPitch = 6 * 10.5 / 11;

// The pages of `pdf`, each as its lines in UTF-8, trailing blanks dropped;
// `pitch` is the width of a column in points.
inline std::vector<std::vector<std::string>> pdfPages(const std::filesystem::path& pdf, double pitch = kLetterPitch) {
  const CommandOutput out =
      runCommand("pdftotext -layout -fixed " + std::to_string(pitch) + " '" + pdf.string() + "' -");
  EXPECT_EQ(out.status, 0) << "pdftotext (poppler-utils) must read " << pdf << ": " << out.text;
  std::vector<std::vector<std::string>> pages;
  for (const std::string& page : splitAt(out.text, '\f')) {
    std::vector<std::string> lines = splitAt(page, '\n');
    for (auto& line : lines)
      while (!line.empty() && line.back() == ' ') line.pop_back();
    pages.push_back(lines);
  }
  if (!pages.empty() && pages.back().size() == 1 && pages.back()[0].empty()) pages.pop_back();
  return pages;
}

// Placed before the first PDF is read back.
#define KAVELTO_SKIP_WITHOUT_PDF_READERS()           \
  KAVELTO_SKIP_WITHOUT("pdftotext", "poppler-utils"); \
  KAVELTO_SKIP_WITHOUT("pdfinfo", "poppler-utils");   \
  KAVELTO_SKIP_WITHOUT("qpdf", "qpdf")

struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the top left corner
};
struct PdfWordPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;
};

// Every page of `pdf` with its size and the box of each word on it.
inline std::vector<PdfWordPage> pdfWordBoxes(const std::filesystem::path& pdf) {
  const CommandOutput out = runCommand("pdftotext -bbox '" + pdf.string() + "' -");
  EXPECT_EQ(out.status, 0) << "pdftotext -bbox must read " << pdf << ": " << out.text;
  auto number = [](const std::string& tag, const std::string& name) {
    const auto at = tag.find(" " + name + "=\"");
    return at == std::string::npos ? -1.0 : std::stod(tag.substr(at + name.size() + 3));
  };
  std::vector<PdfWordPage> pages;
  for (std::size_t at = 0; (at = out.text.find('<', at)) != std::string::npos;) {
    const std::size_t close = out.text.find('>', at);
    if (close == std::string::npos) break;
    const std::string tag = out.text.substr(at, close - at);
    if (tag.rfind("<page ", 0) == 0) {
      pages.push_back({number(tag, "width"), number(tag, "height"), {}});
    } else if (tag.rfind("<word ", 0) == 0 && !pages.empty()) {
      const std::size_t end = out.text.find("</word>", close);
      pages.back().words.push_back({out.text.substr(close + 1, end - close - 1), number(tag, "xMin"),
                                    number(tag, "yMin"), number(tag, "xMax"), number(tag, "yMax")});
    }
    at = close;
  }
  return pages;
}

// qpdf's verdict on `pdf`.
inline ::testing::AssertionResult validPdf(const std::filesystem::path& pdf) {
  const CommandOutput out = runCommand("qpdf --check '" + pdf.string() + "'");
  if (out.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "qpdf --check " << pdf << " (qpdf is needed): " << out.text;
}

}  // namespace kav::testing
