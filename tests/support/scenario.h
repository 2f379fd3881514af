// Test harness: runs a whole program instance in-process on a temporary data
// root with a key script, and hands back its screens, beeps and printout.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "printer/printer.h"
#include "terminal/console.h"
#include "terminal/headless_terminal.h"

namespace kav::testing {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, removed at the
// end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  fs::path operator/(std::string_view name) const { return path_ / name; }

 private:
  fs::path path_;
};

std::string readBytes(const fs::path& path);
void writeBytes(const fs::path& path, std::string_view bytes);
// "1B 4D 00" style, for readable byte comparisons.
std::string hex(std::string_view bytes);

struct RunResult {
  int status = 0;  // 0 normal end, 3 keys ran out
  std::vector<ScreenDump> dumps;
  std::string printer;  // every byte sent to the printer
  std::vector<PauseRecord> pauses;  // every pause with the screen it showed
  int bells = 0;
  // The screen when the program ended (the last dump).
  const std::string& lastScreen() const { return dumps.back().text; }
  // Row `row` (1-based) of a dump's text.
  static std::string row(const std::string& screen, int row);
  // True when some dump contains `text`.
  bool anyScreenContains(std::string_view text) const;
  // True when a pause of `counts` showed `text`.
  bool pausedWith(int counts, std::string_view text) const;
};

using Body = std::function<int(Console&, PrinterPort&)>;

// Runs `body` with keys from `keys` (key-file syntax). The printer writes to
// a file beside the data root unless another destination is given.
RunResult runScenario(const fs::path& dataRoot, std::string_view keys, const Body& body,
                      std::unique_ptr<PrinterDestination> printer = nullptr);

// Where the in-process runs keep the backups made before erasing and
// voiding: beside the data root, "VORUR.backups".
fs::path backupsBeside(const fs::path& dataRoot);

// KAVELTO from its start, on `dataRoot`, with today's date fixed; its
// backups go to backupsBeside(dataRoot).
RunResult runKavelto(const fs::path& dataRoot, std::string_view keys,
                     const std::string& today = "01-02-2026", std::unique_ptr<PrinterDestination> printer = nullptr);

// Compares a screen with tests/golden/<name>.txt. A missing or different
// golden file fails and the actual text is written to
// build/failed/<name>.txt; KAVELTO_UPDATE_GOLDEN=1 rewrites the golden file.
void expectGolden(const std::string& name, const std::string& actual);

}  // namespace kav::testing
