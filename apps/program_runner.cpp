// Sets up one program run and maps its end to an exit status.
#include "apps/program_runner.h"

#include <cerrno>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "apps/command_line.h"
#include "apps/data_root_lock.h"
#include "apps/standard_streams.h"
#include "foundation/file_bytes.h"
#include "foundation/file_system.h"
#include "foundation/signal_ending.h"
#include "foundation/today.h"
#include "terminal/headless_terminal.h"
#include "terminal/ncurses_terminal.h"

namespace kav {

namespace {

// Started from the data root, where it lives, with no shell in between.
int startAfter(const std::filesystem::path& program, std::ostream& err) {
  const std::string path = program.string();
  if (::chdir(program.parent_path().c_str()) != 0) {
    err << "cannot change to " << program.parent_path().string() << "\n";
    return 2;
  }
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  err << "cannot start " << path << "\n";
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
  StandardStream out(stdout), err(stderr);
  const ParsedOptions parsed = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    // One line: the usage would push the reason off a small screen.
    err.get() << description.name << ": " << parsed.error << "; try " << description.name << " --help\n";
    return 1;
  }
  const Options& options = parsed.options;
  if (options.help) {
    out.get() << usageText(description.name, description.purpose);
    return 0;
  }
  if (options.version) {
    out.get() << description.name << " " << description.version << "\n";
    return 0;
  }
  std::filesystem::path dataRoot;
  try {
    dataRoot = prepareDataRoot(options.dataRoot);
  } catch (const FileError& e) {
    err.get() << description.name << ": " << e.what() << "\n";
    return 1;
  }
  DataRootLock lock(dataRoot);
  if (!lock.held()) {
    err.get() << description.name << ": " << lock.failure() << "\n";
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
      err.get() << description.name << ": cannot read the key file " << options.keys->string() << "\n";
      return 1;
    }
    std::unique_ptr<AppendStream> dumps;
    if (options.screens) {
      dumps = std::make_unique<AppendStream>(*options.screens);
      if (!dumps->open()) {
        err.get() << description.name << ": cannot write " << options.screens->string() << "\n";
        return 1;
      }
    }
    std::ostream* dumpsTo = options.noScreens ? nullptr : dumps ? &dumps->stream() : &out.get();
    HeadlessTerminal terminal(parseKeyScript(*keys), dumpsTo, HeadlessTerminal::History::Dropped);
    // The terminal backend's handlers do this in the other mode.
    const EndingSignalHandlers endCommandWithUs;
    Console console(terminal);
    try {
      end = body(console, printer, dataRoot, today);
    } catch (const KeysExhausted& e) {
      terminal.writeFinalScreen(console.screen());
      err.get() << description.name << ": " << e.what() << "\n";
      return 3;
    } catch (const std::exception& e) {
      err.get() << description.name << ": unexpected failure: " << e.what() << "\n";
      return 2;
    }
  } else {
    try {
      NcursesTerminal terminal;
      Console console(terminal);
      end = body(console, printer, dataRoot, today);
    } catch (const TerminalRefused& e) {
      err.get() << description.name << ": " << e.what() << "\n";
      return 1;
    } catch (const std::exception& e) {
      err.get() << description.name << ": " << e.what() << "\n";
      return 2;
    }
  }
  if (end.execAfter) {
    // The program started in our place may itself start KAVELTO or PRIMUP.
    lock.release();
    return startAfter(*end.execAfter, err.get());
  }
  return end.status;
}

}  // namespace kav
