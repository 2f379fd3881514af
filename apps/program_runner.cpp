// Sets up one program run and maps its end to an exit status.
#include "apps/program_runner.h"

#include <cerrno>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <unistd.h>

#include "apps/command_line.h"
#include "apps/data_root_lock.h"
#include "foundation/file_bytes.h"
#include "foundation/file_system.h"
#include "foundation/signal_ending.h"
#include "foundation/today.h"
#include "terminal/headless_terminal.h"
#include "terminal/ncurses_terminal.h"

namespace kav {

namespace {

// Started from the data root, where it lives, with no shell in between.
int startAfter(const std::filesystem::path& program) {
  const std::string path = program.string();
  if (::chdir(program.parent_path().c_str()) != 0) {
    std::cerr << "cannot change to " << program.parent_path().string() << "\n";
    return 2;
  }
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  std::cerr << "cannot start " << path << "\n";
  return 2;
}

// The screens file, appended to through a close-on-exec descriptor.
class AppendStream {
 public:
  explicit AppendStream(const std::filesystem::path& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666)),
        buffer_(fd_, std::ios::out | std::ios::app | std::ios::binary),
        stream_(&buffer_) {}
  bool open() const { return fd_ >= 0; }
  std::ostream& stream() { return stream_; }

 private:
  int fd_;
  __gnu_cxx::stdio_filebuf<char> buffer_;  // closes fd_
  std::ostream stream_;
};

}  // namespace

int runProgram(int argc, char** argv, const ProgramDescription& description, const ProgramBody& body) {
  const ParsedOptions parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    // One line: the usage would push the reason off a small screen.
    std::cerr << description.name << ": " << parsed.error << "; try " << description.name << " --help\n";
    return 1;
  }
  const Options& options = parsed.options;
  if (options.help) {
    std::cout << usageText(description.name, description.purpose);
    return 0;
  }
  if (options.version) {
    std::cout << description.name << " " << description.version << "\n";
    return 0;
  }
  std::filesystem::path dataRoot;
  try {
    dataRoot = prepareDataRoot(options.dataRoot);
  } catch (const FileError& e) {
    std::cerr << description.name << ": " << e.what() << "\n";
    return 1;
  }
  DataRootLock lock(dataRoot);
  if (!lock.held()) {
    std::cerr << description.name << ": " << lock.failure() << "\n";
    return 1;
  }
  const std::string today = options.today ? *options.today : localDateText();
  PrinterPort printer(printerFor(options, today));

  RunEnd end;
  if (options.keys) {
    // Read through a descriptor that a program started later never inherits.
    std::optional<std::string> keys;
    try {
      keys = readFileBytes(*options.keys);
    } catch (const FileError&) {
      std::cerr << description.name << ": cannot read the key file " << options.keys->string() << "\n";
      return 1;
    }
    std::unique_ptr<AppendStream> dumps;
    if (options.screens) {
      dumps = std::make_unique<AppendStream>(*options.screens);
      if (!dumps->open()) {
        std::cerr << description.name << ": cannot write " << options.screens->string() << "\n";
        return 1;
      }
    }
    std::ostream* dumpsTo = options.noScreens ? nullptr : dumps ? &dumps->stream() : &std::cout;
    HeadlessTerminal terminal(parseKeyScript(*keys), dumpsTo, HeadlessTerminal::History::Dropped);
    // The terminal backend's handlers do this in the other mode.
    const EndingSignalHandlers endCommandWithUs;
    Console console(terminal);
    try {
      end = body(console, printer, dataRoot, today);
    } catch (const KeysExhausted& e) {
      terminal.writeFinalScreen(console.screen());
      std::cerr << description.name << ": " << e.what() << "\n";
      return 3;
    } catch (const std::exception& e) {
      std::cerr << description.name << ": unexpected failure: " << e.what() << "\n";
      return 2;
    }
  } else {
    try {
      NcursesTerminal terminal;
      Console console(terminal);
      end = body(console, printer, dataRoot, today);
    } catch (const TerminalRefused& e) {
      std::cerr << description.name << ": " << e.what() << "\n";
      return 1;
    } catch (const std::exception& e) {
      std::cerr << description.name << ": " << e.what() << "\n";
      return 2;
    }
  }
  if (end.execAfter) {
    // The program started in our place may itself start KAVELTO or PRIMUP.
    lock.release();
    return startAfter(*end.execAfter);
  }
  return end.status;
}

}  // namespace kav
