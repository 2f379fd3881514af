// The in-process scenario harness.
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/context.h"
#include "shell/hub.h"
#include "terminal/keys.h"

namespace kav::testing {

// Runs a program body in-process on scripted keys and collects its screens, pauses, beeps and
// printout into a RunResult. runKavelto supplies the whole program as that body, and runScenario
// does the work: it builds terminal, console and printer port, runs the body, and flushes the port
// before reading the printout back. TempDir provides the scratch directories, and expectGolden
// compares a text with its stored copy.
TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "kavelto-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error code keeps the destructor from throwing. A directory gets its access back before the
  // iterator steps into it.
  std::error_code ec;
  // Tests may leave read-only directories behind; give write access back.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // The iterator visits only what is below path_, so the directory itself is done separately.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

// A file that cannot be opened reads as an empty string, which runScenario relies on when no
// printout file was made.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 80 up do not become negative indexes. 1B gives digits[1] and
  // digits[11], "1B".
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Rows count from 1; a row past the end, or row 0, gives an empty string.
std::string RunResult::row(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  for (int r = 1; std::getline(in, line); ++r)
    if (r == row) return line;
  return {};
}

bool RunResult::anyScreenContains(std::string_view text) const {
  for (const auto& d : dumps)
    if (d.text.find(text) != std::string::npos) return true;
  return false;
}

// Both conditions must hold for the same pause.
bool RunResult::pausedWith(int counts, std::string_view text) const {
  for (const auto& p : pauses)
    if (p.counts == counts && p.text.find(text) != std::string::npos) return true;
  return false;
}

RunResult runScenario(const fs::path& dataRoot, std::string_view keys, const Body& body,
                      std::unique_ptr<PrinterDestination> destination) {
  fs::create_directories(dataRoot);
  // Beside the root and not in it, so a snapshot of the root does not contain the printout: "DATA"
  // gives "DATA.printer".
  const fs::path printerFile = dataRoot.parent_path() / (dataRoot.filename().string() + ".printer");
  // Otherwise an earlier run's printout could be read back as this one's.
  fs::remove(printerFile);
  HeadlessTerminal terminal(parseKeyScript(keys));
  Console console(terminal);
  PrinterPort printer(destination ? std::move(destination) : std::make_unique<FilePrinter>(printerFile));
  RunResult result;
  try {
    result.status = body(console, printer);
    terminal.writeFinalScreen(console.screen());
  } catch (const KeysExhausted&) {
    // The final screen is written on this path too, since lastScreen takes the last dump.
    terminal.writeFinalScreen(console.screen());
    result.status = 3;
  }
  result.dumps = terminal.dumps();
  result.bells = terminal.bells();
  result.pauses = terminal.pauses();
  // As when the program ends: what the port holds is written.
  try {
    printer.flush();
  } catch (const FileError&) {
    // The run's own checks see what reached the file.
  }
  // Only after the flush is the file complete. When the caller gave its own destination the port
  // writes there, and this stays empty.
  result.printer = readBytes(printerFile);
  return result;
}

RunResult runKavelto(const fs::path& dataRoot, std::string_view keys, const std::string& today,
                     std::unique_ptr<PrinterDestination> printer) {
  return runScenario(
      dataRoot, keys,
      [&](Console& console, PrinterPort& port) {
        // The context needs the console and port, which exist only while runScenario runs the
        // body. That call ends before this function returns, so capturing by reference holds.
        Context ctx(console, port, dataRoot, today);
        ctx.backupDirectory = backupsBeside(dataRoot);
        return runKavelto(ctx).status;
      },
      std::move(printer));
}

fs::path backupsBeside(const fs::path& dataRoot) {
  return dataRoot.parent_path() / (dataRoot.filename().string() + ".backups");
}

void expectGolden(const std::string& name, const std::string& actual) {
  const fs::path golden = fs::path(KAVELTO_SOURCE_DIR) / "tests" / "golden" / (name + ".txt");
  const char* update = std::getenv("KAVELTO_UPDATE_GOLDEN");
  // Only the exact value "1" rewrites the file, and then nothing is compared.
  if (update && std::string(update) == "1") {
    writeBytes(golden, actual);
    return;
  }
  // Kept apart from the contents, so that a missing file does not pass for an empty text.
  const bool exists = fs::exists(golden);
  const std::string expected = exists ? readBytes(golden) : std::string();
  if (exists && expected == actual) return;
  const fs::path failed = fs::current_path() / "failed" / (name + ".txt");
  fs::create_directories(failed.parent_path());
  writeBytes(failed, actual);
  if (!exists) {
    ADD_FAILURE() << "no golden screen " << golden << "; the actual one is in " << failed;
  } else {
    // The texts are known to differ here; EXPECT_EQ serves to print the difference.
    EXPECT_EQ(expected, actual) << "golden screen " << name << " differs; actual in " << failed;
  }
}

}  // namespace kav::testing
