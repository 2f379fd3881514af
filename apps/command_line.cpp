// Command-line parsing for both programs.
#include "apps/command_line.h"

#include <system_error>

#include "foundation/file_system.h"
#include "foundation/today.h"
#include "printer/printer_command.h"
#include "printer/printer_pdf.h"

namespace kav {

// Turns the argument list into Options, builds the help text and makes the printer that the
// options name. parseCommandLine starts from the default data root, takes the arguments from left
// to right and stops at the first error; the checks that need the whole line follow the loop. A
// caller must look at error before using options, which may be half filled after a failure.
// printerFor works on the parsed options and relies on parsing to have refused a printer text
// without a target.
ParsedOptions parseCommandLine(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  o.dataRoot = defaultDataRoot();
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes both spellings: "--keys=FILE" yields what follows the sign, while "--keys FILE" moves
    // i on so that the loop does not read FILE as an option. The next argument is taken whatever
    // it looks like, so "--keys --help" names a file called "--help".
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
    } else if (a == "--no-screens") {
      o.noScreens = true;
    } else if (a.rfind("--screens", 0) == 0) {
      if (auto v = value("--screens")) o.screens = *v;
    } else if (a.rfind("--printer", 0) == 0) {
      if (auto v = value("--printer")) {
        // A bar with nothing but blanks after it is no command: in "|  " the search from position
        // 1 finds nothing. "| lp" passes.
        const bool noCommand = v->rfind("|", 0) == 0 && v->find_first_not_of(" \t", 1) == std::string::npos;
        if (v->empty() || noCommand || *v == "pdf:")
          parsed.error = "--printer takes FILE, '|COMMAND' or pdf:PATH";
        o.printer = *v;
      }
    } else if (a.rfind("--paper", 0) == 0) {
      if (auto v = value("--paper")) {
        if (*v == "letter") {
          o.paper = PaperSize::Letter;
        } else if (*v == "a4") {
          o.paper = PaperSize::A4;
        } else {
          parsed.error = "--paper takes letter or a4";
        }
      }
    } else if (a.rfind("--today", 0) == 0) {
      if (auto v = value("--today")) {
        if (!isDateText(*v)) parsed.error = "--today takes a date as MM-DD-YYYY";
        o.today = *v;
      }
    } else {
      parsed.error = "unknown option: " + a;
    }
    // Leaving at once keeps a later argument from overwriting the message.
    if (!parsed.error.empty()) break;
  }
  // Checked after the loop because the two options may come in either order.
  if (parsed.error.empty() && o.noScreens && o.screens) parsed.error = "--screens and --no-screens exclude each other";
  if (!parsed.error.empty()) {
    // The first error found is the one told.
  } else if (o.dataRoot.empty()) {
    // Reached by "--data-root=", whose value is empty, or when the default itself is empty.
    parsed.error = "--data-root needs a directory";
  } else {
    // Absolute from here on: LOANPLAN is started after changing into the
    // data root, where a relative path would no longer lead anywhere.
    std::error_code ec;
    o.dataRoot = std::filesystem::absolute(o.dataRoot, ec);
    if (ec) parsed.error = "cannot resolve the data root: " + ec.message();
  }
  return parsed;
}

// The defaults named in this text are fixed words, so a change to a default in parseCommandLine or
// printerFor has to be repeated here.
std::string usageText(const std::string& program, const std::string& purpose) {
  return "Usage: " + program + " [options]\n" + purpose +
         "\n\nOptions:\n"
         "  --data-root DIR   data directory (default $HOME/VORUR; created if missing)\n"
         "  --printer FILE    append the printer bytes to FILE (default DIR/LPT1.PRN)\n"
         "  --printer '|COMMAND'\n"
         "                    pipe each printout to COMMAND (run by /bin/sh -c) as one\n"
         "                    print job, e.g. '|lp -o cpi=12 -o lpi=6'\n"
         "  --printer pdf:PATH\n"
         "                    make each printout a PDF (12 cpi, 6 lpi): PATH itself when\n"
         "                    it ends in .pdf, otherwise a new file\n"
         "                    PATH/<report>-<date>-<n>.pdf\n"
         "  --paper letter|a4 the sheet of PDF printouts (default a4 where the locale's\n"
         "                    LC_PAPER is A4, otherwise letter)\n"
         "  --keys FILE       run without a terminal, taking the keys from FILE\n"
         "  --screens FILE    with --keys: append a dump of the screen at every wait\n"
         "  --no-screens      with --keys: make no screen dumps\n"
         "  --today DATE      use DATE (MM-DD-YYYY) as today's date\n"
         "  --help            show this text\n"
         "  --version         show the version\n"
         "\nFunction keys: Esc followed by a digit counts as F1..F9 (Esc 0 is F10).\n"
         "\nExit status: 0 normal end; 1 a bad command line, or a data directory that\n"
         "cannot be created or written or that another KAVELTO or PRIMUP is using;\n"
         "2 an unexpected failure; 3 the key file ran out (--keys). Ended by a signal:\n"
         "130 Ctrl-C, 131 Ctrl-\\, 143 SIGTERM, 129 a closed terminal.\n";
}

// The start of the text picks the class: "|lp" hands on "lp", "pdf:out" hands on "out", and
// anything else is a file name. A file whose own name starts with either mark needs a path before
// it, such as "./|x". Only the PDF branch uses today and paper, and the locale's size counts only
// when no --paper was given.
std::unique_ptr<PrinterDestination> printerFor(const Options& options, const std::string& today) {
  if (!options.printer) return std::make_unique<FilePrinter>(options.dataRoot / "LPT1.PRN", PrinterFile::InDataRoot);
  const std::string& where = *options.printer;
  if (where.rfind("|", 0) == 0) return std::make_unique<CommandPrinter>(where.substr(1));
  if (where.rfind("pdf:", 0) == 0)
    return std::make_unique<PdfPrinter>(where.substr(4), today, options.paper.value_or(localePaperSize()));
  return std::make_unique<FilePrinter>(where);
}

}  // namespace kav
