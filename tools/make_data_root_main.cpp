// kavelto-make-data-root: writes a data root with one account of a given
// size, by default the largest (99 investments of each type, 360
// transactions each), for benchmarks and for trying the program out.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/data_root_generator.h"

namespace {

// Turns command-line options into a size and a target directory, has the generator build the
// account there, and prints a summary of what was made. Parsing finishes before anything is
// written, so a bad option leaves the disk untouched. Range limits are left to the generator,
// whose exceptions come back here as exit statuses: 1 for a refused request or an unwritable
// manifest, 2 for other failures while building.
constexpr const char* kUsage =
    "usage: kavelto-make-data-root --data-root DIR [--per-type N] [--transactions M]\n"
    "                              [--account-name NAME] [--manifest FILE]\n"
    "Writes account 1 into DIR (which must hold no accounts yet): N investments of\n"
    "each type (1-99, default 99) with M transactions each (1-360, default 360) and\n"
    "a portfolio with every investment recorded. --manifest writes one line per\n"
    "investment: name, type letter, listed rows and the price answers, each ended by ';'.\n";

// Digits only, so signs and blanks are refused. The six-digit cap keeps std::stoi from
// overflowing, which matters because main calls this outside its try block. "007" gives 7; "0" and
// "999999" pass here and are refused later by makeDataRoot.
std::optional<int> wholeNumber(const std::string& text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 6)
    return std::nullopt;
  return std::stoi(text);
}

int fail(const std::string& message) {
  std::cerr << "kavelto-make-data-root: " << message << "\n" << kUsage;
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  kav::tools::DataRootSize size;
  std::string dataRoot;
  std::string manifest;
  // Each option but --help consumes the argument after it, even one starting with "--"; a repeated
  // option keeps its last value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--help") {
      std::cout << kUsage;
      return 0;
    }
    if (i + 1 >= args.size()) return fail("missing value after " + option);
    const std::string& value = args[++i];
    if (option == "--data-root") {
      dataRoot = value;
    } else if (option == "--manifest") {
      manifest = value;
    } else if (option == "--account-name") {
      size.accountName = value;
    } else if (option == "--per-type" || option == "--transactions") {
      const auto n = wholeNumber(value);
      if (!n) return fail(option + " needs a whole number, not '" + value + "'");
      (option == "--per-type" ? size.perType : size.transactions) = *n;
    } else {
      return fail("unknown option " + option);
    }
  }
  if (dataRoot.empty()) return fail("--data-root is required");

  try {
    const kav::tools::GeneratedAccount account = kav::tools::makeDataRoot(dataRoot, size);
    if (!manifest.empty()) {
      // Written only once the data root exists, so a failure here leaves the account in place and
      // a second run on that directory is refused.
      std::ofstream out(manifest, std::ios::binary | std::ios::trunc);
      out << kav::tools::manifestText(account);
      // Flushing brings out buffered write errors, and a failed open shows here too.
      if (!out.flush()) return fail("cannot write " + manifest);
    }
    std::cout << account.directory.string() << ": " << account.investments.size() << " investments, "
              << size.transactions << " transactions each; " << account.files << " files, " << account.bytes
              << " bytes\n";
  } catch (const std::invalid_argument& e) {
    // Caught ahead of std::exception, its base class, so that a size out of range gets the usage
    // text.
    return fail(e.what());
  } catch (const std::exception& e) {
    std::cerr << "kavelto-make-data-root: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
