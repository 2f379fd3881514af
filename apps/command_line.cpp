// Command-line parsing for both programs.
#include "apps/command_line.h"

#include <cstdlib>
#include <system_error>

#include "foundation/today.h"

namespace kav {

ParsedOptions parseCommandLine(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  const char* home = std::getenv("HOME");
  o.dataRoot = std::filesystem::path(home && *home ? home : ".") / "VORUR";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const std::string& name) -> std::optional<std::string> {
      const std::string prefix = name + "=";
      if (a.rfind(prefix, 0) == 0) return a.substr(prefix.size());
      if (a == name) {
        if (i + 1 < args.size()) return args[++i];
        parsed.error = name + " needs a value";
      } else {
        // "--keysfile" is not "--keys": an option is never guessed.
        parsed.error = "unknown option: " + a;
      }
      return std::nullopt;
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a.rfind("--data-root", 0) == 0) {
      if (auto v = value("--data-root")) o.dataRoot = *v;
    } else if (a.rfind("--keys", 0) == 0) {
      if (auto v = value("--keys")) o.keys = *v;
    } else if (a.rfind("--screens", 0) == 0) {
      if (auto v = value("--screens")) o.screens = *v;
    } else if (a.rfind("--printer", 0) == 0) {
      if (auto v = value("--printer")) o.printer = *v;
    } else if (a.rfind("--today", 0) == 0) {
      if (auto v = value("--today")) {
        if (!isDateText(*v)) parsed.error = "--today takes a date as MM-DD-YYYY";
        o.today = *v;
      }
    } else {
      parsed.error = "unknown option: " + a;
    }
    if (!parsed.error.empty()) break;
  }
  if (o.dataRoot.empty()) {
    parsed.error = "--data-root needs a directory";
  } else if (parsed.error.empty()) {
    // Absolute from here on: LOANPLAN is started after changing into the
    // data root, where a relative path would no longer lead anywhere.
    std::error_code ec;
    o.dataRoot = std::filesystem::absolute(o.dataRoot, ec);
    if (ec) parsed.error = "cannot resolve the data root: " + ec.message();
  }
  return parsed;
}

std::string usageText(const std::string& program, const std::string& purpose) {
  return "Usage: " + program + " [options]\n" + purpose +
         "\n\nOptions:\n"
         "  --data-root DIR   data directory (default $HOME/VORUR; created if missing)\n"
         "  --printer FILE    file that receives the printer bytes (default DIR/LPT1.PRN)\n"
         "  --keys FILE       run without a terminal, taking the keys from FILE\n"
         "  --screens FILE    with --keys: append a dump of the screen at every wait\n"
         "  --today DATE      use DATE (MM-DD-YYYY) as today's date\n"
         "  --help            show this text\n"
         "  --version         show the version\n"
         "\nFunction keys: Esc followed by a digit counts as F1..F9 (Esc 0 is F10).\n";
}

}  // namespace kav
