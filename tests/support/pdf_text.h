// Reading PDF printouts back for tests: poppler's pdftotext at 6 points a
// character (12 characters per inch) gives each page as its lines.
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

// The pages of `pdf`, each as its lines in UTF-8, trailing blanks dropped.
inline std::vector<std::vector<std::string>> pdfPages(const std::filesystem::path& pdf) {
  const CommandOutput out = runCommand("pdftotext -layout -fixed 6 '" + pdf.string() + "' -");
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

// qpdf's verdict on `pdf`.
inline ::testing::AssertionResult validPdf(const std::filesystem::path& pdf) {
  const CommandOutput out = runCommand("qpdf --check '" + pdf.string() + "'");
  if (out.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "qpdf --check " << pdf << " (qpdf is needed): " << out.text;
}

}  // namespace kav::testing
