// Options and run of `kavelto check`.
#include "check/check_command.h"

#include <optional>

#include "check/data_root_check.h"
#include "core/store_record.h"
#include "export/export_error.h"
#include "foundation/command_words.h"
#include "foundation/file_system.h"

namespace kav {

std::string checkUsageText() {
  return "Usage: kavelto check [--data-root DIR] [--account N]\n"
         "Reads the data root, changes nothing, and prints one line FILE:RECORD: message\n"
         "for each problem found; nothing when all is well.\n\n"
         "Options:\n"
         "  --data-root DIR   data directory (default $HOME/VORUR)\n"
         "  --account N       check only account N and its registry record\n"
         "  --help            show this text\n";
}

// Problems found and a check that cannot be made both end in 1; they differ in stream, since
// findings go to `out` and failures to `err`.
int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    fs::path dataRoot = defaultDataRoot();
    std::optional<int> account;
    // The inner try takes only a bad command line, so that the hint at --help stands under usage
    // errors and not under failures of the check.
    try {
      CommandWords words(args);
      while (!words.done()) {
        const std::string word = words.next();
        if (word == "--help" || word == "-h") {
          // Help wins at once: words after it are not looked at, while an unknown option before it
          // has already thrown.
          out << checkUsageText();
          return 0;
        }
        if (word == "--data-root") dataRoot = words.value();
        else if (word == "--account") account = static_cast<int>(words.number(1, store::kMaxAccounts));
        else throw UsageError("unknown option: " + word);
      }
    } catch (const UsageError& e) {
      err << "kavelto check: " << e.what() << "; try kavelto check --help\n";
      return 1;
    }
    // The whole list is made before the first line is printed, so a check that throws halfway
    // leaves `out` empty.
    const auto problems = checkDataRoot(dataRoot, account);
    for (const CheckProblem& p : problems) out << problemLine(p) << "\n";
    out << std::flush;
    return problems.empty() ? 0 : 1;
  } catch (const CheckError& e) {
    err << "kavelto check: " << e.what() << "\n";
    return 1;
  } catch (const ExportError& e) {  // a record file that cannot be read
    err << "kavelto check: " << e.what() << "\n";
    return 1;
  } catch (const FileError& e) {  // any other file that cannot be read
    err << "kavelto check: " << e.what() << "\n";
    // This handler must stay last: CheckError is a std::exception too, and would end in 2 if this
    // one stood before it.
    return 1;
  } catch (const std::exception& e) {
    err << "kavelto check: unexpected failure: " << e.what() << "\n";
    return 2;
  }
}

}  // namespace kav
