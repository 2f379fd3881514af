// Options of the export, and the run that reads and checks everything
// first and only then opens the output and writes to it.
#include "export/export_command.h"

#include <algorithm>
#include <optional>

#include "export/account_option.h"
#include "export/account_snapshot.h"
#include "export/csv_export.h"
#include "export/export_error.h"
#include "export/export_output.h"
#include "export/journal_export.h"
#include "foundation/command_words.h"
#include "foundation/file_system.h"
#include "foundation/today.h"

namespace kav {

namespace {

// Takes the export command from its words to an exit status. The options are parsed, the output
// path is held against the data root, the account is read and the exporter for the chosen format
// is built, in that order. One ExportOutput then carries the text either to an OutputFile, which
// needs a commit at the end, or to the given stream. Failures travel as exceptions and become
// messages and statuses in runExportCommand.
enum class Format { Journal, Csv };

// An unset output means standard output, and an empty today means the local date at the time of
// the run. The defaults of account and format are only placeholders: parsing refuses options that
// lack either, unless help was asked for.
struct ExportOptions {
  fs::path dataRoot;
  int account = 0;
  Format format = Format::Journal;
  std::optional<fs::path> output;
  std::string today;
  bool help = false;
};

ExportOptions parseExportOptions(const std::vector<std::string>& args) {
  ExportOptions o;
  o.dataRoot = defaultDataRoot();
  bool accountGiven = false, formatGiven = false;
  CommandWords words(args);
  while (!words.done()) {
    const std::string name = words.next();
    const std::string& word = words.given();
    if (word == "--help" || word == "-h") {
      o.help = true;
      // Returns before the checks for required options, so --help alone is enough. Words before it
      // have already been checked: --format xml --help still fails on xml.
      return o;
    }
    if (name == "--data-root") {
      o.dataRoot = words.anyValue();
      if (o.dataRoot.empty()) throw UsageError("--data-root needs a directory");
    } else if (name == "--account") {
      o.account = accountNumber(words);
      accountGiven = true;
    } else if (name == "--format") {
      const std::string format = words.anyValue();
      if (format == "journal") o.format = Format::Journal;
      else if (format == "csv") o.format = Format::Csv;
      else throw UsageError("--format is journal or csv, not \"" + format + "\"");
      formatGiven = true;
    } else if (name == "--output") {
      o.output = words.anyValue();
      if (o.output->empty()) throw UsageError("--output needs a file name");
    } else if (name == "--today") {
      o.today = words.anyValue();
      if (!isDateText(o.today)) throw UsageError("--today takes a date as MM-DD-YYYY");
    } else {
      throw UsageError("unknown option: " + word);
    }
  }
  // Checked after the loop, so the options may come in any order.
  if (!accountGiven) throw UsageError("--account is needed");
  if (!formatGiven) throw UsageError("--format is needed");
  std::error_code ec;
  o.dataRoot = fs::absolute(o.dataRoot, ec);
  if (ec) throw UsageError("cannot resolve the data root: " + ec.message());
  return o;
}

// The export reads the data root and never writes into it.
void requireOutsideDataRoot(const fs::path& output, const fs::path& dataRoot) {
  std::error_code ec;
  // weakly_canonical resolves links in the part of a path that exists and accepts a rest that does
  // not, as the output file may be new. Both paths need the same treatment to be comparable.
  fs::path root = fs::weakly_canonical(dataRoot, ec).lexically_normal();
  // A trailing slash can leave an empty last component. With it, /data/ would not count as a
  // prefix of /data/out.csv in the comparison below.
  if (root.filename().empty()) root = root.parent_path();
  const fs::path file = fs::weakly_canonical(fs::absolute(output), ec).lexically_normal();
  if (ec) throw ExportError("cannot resolve the output file " + output.string() + ": " + ec.message());
  // Compares whole components, not characters: with the root /data, /data/out.csv is refused,
  // while /data2/out.csv passes because data2 differs from data. A path equal to the root is
  // refused too.
  if (std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first == root.end())
    throw ExportError("the output file " + output.string() + " lies in the data root, which the export leaves as it is");
}

}  // namespace

std::string exportUsageText() {
  return "Usage: kavelto export --account N --format journal|csv [options]\n"
         "Writes one account as a plain-text accounting journal (read by hledger and\n"
         "ledger) or as CSV. Nothing in the data root is changed.\n\n"
         "Options:\n"
         "  --data-root DIR   data directory (default $HOME/VORUR)\n"
         "  --account N       the account's number\n"
         "  --format FORMAT   journal or csv\n"
         "  --output FILE     write FILE instead of standard output: a regular file\n"
         "                    whole or not at all, a FIFO or device as it stands\n"
         "  --today DATE      date the journal's market prices DATE (MM-DD-YYYY)\n"
         "  --help            show this text\n";
}

int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    ExportOptions o;
    // Bad options get a try of their own, so that only their message points to --help.
    try {
      o = parseExportOptions(args);
    } catch (const UsageError& e) {
      err << "kavelto export: " << e.what() << "; try kavelto export --help\n";
      return 1;
    }
    if (o.help) {
      out << exportUsageText();
      return 0;
    }
    if (o.output) requireOutsideDataRoot(*o.output, o.dataRoot);
    const AccountSnapshot snapshot = readAccountSnapshot(o.dataRoot, o.account, Records::LeftInFiles);
    const std::string today = o.today.empty() ? localDateText() : o.today;
    // Exactly one of these is filled, and before any output is opened: CsvExport checks the
    // records in its constructor, so an account it refuses leaves an existing output file
    // untouched.
    std::optional<JournalExport> journal;
    std::optional<CsvExport> csv;
    if (o.format == Format::Journal)
      journal.emplace(snapshot, today);
    else
      csv.emplace(snapshot);
    auto writeTo = [&](ExportOutput& output) {
      if (journal)
        journal->write(output);
      else
        csv->write(output);
    };
    if (o.output) {
      OutputFile file(*o.output);
      ExportOutput output([&](std::string_view part) { file.write(part); });
      writeTo(output);
      // An exception before this point skips the commit, and the destructor of file then cleans
      // up.
      file.commit();
    } else {
      ExportOutput output([&](std::string_view part) {
        out.write(part.data(), static_cast<std::streamsize>(part.size()));
        // Throwing here ends the export at the first part the stream does not take.
        if (!out) throw ExportError("cannot write to standard output");
      });
      writeTo(output);
      // The stream may still hold text of its own, so a failure can show only after this flush.
      out << std::flush;
      if (!out) throw ExportError("cannot write to standard output");
    }
    return 0;
  } catch (const ExportError& e) {
    // ExportError is a std::exception too, so its handler has to come first for the status to be 1
    // and not 2.
    err << "kavelto export: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "kavelto export: unexpected failure: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace kav
