// Command-line options shared by both programs.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "printer/printer.h"
#include "printer/printer_pdf.h"

namespace kav {

struct Options {
  std::filesystem::path dataRoot;           // default $HOME/VORUR
  std::optional<std::filesystem::path> keys;     // headless mode
  std::optional<std::filesystem::path> screens;  // headless screen dumps
  bool noScreens = false;  // headless, no dumps made at all
  // FILE, "|COMMAND" or "pdf:PATH"; default the file <data root>/LPT1.PRN.
  std::optional<std::string> printer;
  // The sheet of PDF printouts; default from the locale's LC_PAPER.
  std::optional<PaperSize> paper;
  std::optional<std::string> today;              // MM-DD-YYYY
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParsedOptions parseCommandLine(const std::vector<std::string>& args);
std::string usageText(const std::string& program, const std::string& purpose);

// The printer the options name: the file, the command or the PDF target.
std::unique_ptr<PrinterDestination> printerFor(const Options& options, const std::string& today);

}  // namespace kav
