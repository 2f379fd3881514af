// Piping printouts to a printer command: a child process per printout, a
// non-blocking pipe written with a bounded wait, SIGPIPE held off for the
// write alone (so that no process-wide setting is needed), and a bounded
// wait for the command's end.
#include "printer/printer_command.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "foundation/file_system.h"
#include "foundation/signal_ending.h"

extern char** environ;

namespace kav {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr const char* kHeadline = "THE PRINTOUT COULD NOT BE SENT TO THE PRINTER COMMAND";

// Holds SIGPIPE back while writing to a pipe whose reader may be gone, and
// discards the one that write raised, so EPIPE is an error like any other.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~SigpipeHeld() {
    if (!wasPending_) {
      const timespec none{};
      while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
  bool wasPending_ = false;
};

// The command's standard streams are dup2'ed onto 0, 1 and 2: a descriptor
// of ours must not be one of those already (a program started without
// them gets them back from pipe()).
int aboveStandardStreams(int fd) {
  if (fd < 0 || fd > 2) return fd;
  const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
  ::close(fd);
  return moved;
}

std::string seconds(milliseconds limit) {
  const auto count = (limit.count() + 999) / 1000;
  return std::to_string(count) + (count == 1 ? " SECOND" : " SECONDS");
}

// Only what the screen can show: printable ASCII.
std::string printableAsciiOnly(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c >= 32 && c < 127) out += c;
  return out;
}

bool onlyPitchCommands(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); i += 3)
    if (bytes[i] != '\x1b') return false;
  return true;
}

}  // namespace

// Tells the wait once it has lasted the notice time, and its end.
class CommandPrinter::NoticeAfter {
 public:
  NoticeAfter(const WaitNotice& notice, milliseconds delay) : notice_(notice), at_(Clock::now() + delay) {}
  ~NoticeAfter() {
    if (shown_) notice_(false);
  }
  NoticeAfter(const NoticeAfter&) = delete;
  NoticeAfter& operator=(const NoticeAfter&) = delete;
  // Called as the wait goes on.
  void tick() {
    if (shown_ || !notice_ || Clock::now() < at_) return;
    shown_ = true;
    notice_(true);
  }

 private:
  const WaitNotice& notice_;
  Clock::time_point at_;
  bool shown_ = false;
};

CommandPrinter::~CommandPrinter() {
  if (pid_ > 0) finishPrintout({});
  closeInput();
  if (output_ >= 0) ::close(output_);
}

void CommandPrinter::reset() {
  launched_ = false;
  pitchCodes_.clear();
  startFailure_.clear();
  stalled_ = false;
  stoppedReading_ = false;
  writeFailure_.clear();
}

void CommandPrinter::startPrintout() { reset(); }

void CommandPrinter::write(std::string_view bytes) {
  if (!launched_) {
    pitchCodes_.append(bytes);
    if (onlyPitchCommands(pitchCodes_)) return;
    launched_ = true;
    launch();
    const std::string first = std::move(pitchCodes_);
    pitchCodes_.clear();
    if (input_ >= 0) deliver(first);
    return;
  }
  if (input_ >= 0) deliver(bytes);
}

void CommandPrinter::launch() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    startFailure_ = std::strerror(errno);
    return;
  }
  const int readEnd = aboveStandardStreams(ends[0]);
  input_ = aboveStandardStreams(ends[1]);
  output_ = aboveStandardStreams(::memfd_create("printer-command-output", MFD_CLOEXEC));
  if (readEnd < 0 || input_ < 0) {
    startFailure_ = std::strerror(errno);
    if (readEnd >= 0) ::close(readEnd);
    closeInput();
    return;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, readEnd, 0);
  if (output_ >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output_, 1);
    posix_spawn_file_actions_adddup2(&actions, output_, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  // Only the three streams: not ours (all close-on-exec) and not those
  // whoever started us left open.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // Its own process group, so that a command that hangs can be stopped
  // with everything it started, and so that it never reads the terminal.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  char shell[] = "/bin/sh";
  char dashC[] = "-c";
  std::string command = command_;
  char* argv[] = {shell, dashC, command.data(), nullptr};
  const int spawned = ::posix_spawn(&pid_, shell, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(readEnd);
  if (spawned != 0) {
    pid_ = -1;
    startFailure_ = std::strerror(spawned);
    closeInput();
    return;
  }
  noteRunningCommandGroup(pid_);
  ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
}

void CommandPrinter::deliver(std::string_view bytes) {
  SigpipeHeld held;
  NoticeAfter notice(notice_, limits_.notice);
  auto deadline = Clock::now() + limits_.stalledWrite;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::write(input_, bytes.data() + done, bytes.size() - done);
    if (put > 0) {
      done += static_cast<std::size_t>(put);
      deadline = Clock::now() + limits_.stalledWrite;
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == EAGAIN) {
      const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) {
        stalled_ = true;
        closeInput();
        return;
      }
      notice.tick();
      pollfd wait{input_, POLLOUT, 0};
      const auto step = std::min<long>(left.count() + 1, 50);  // ticks the notice
      ::poll(&wait, 1, static_cast<int>(step));
      continue;
    }
    if (put < 0 && errno == EPIPE) {
      stoppedReading_ = true;
    } else {
      writeFailure_ = std::strerror(put < 0 ? errno : EIO);
    }
    closeInput();
    return;
  }
}

void CommandPrinter::closeInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

bool CommandPrinter::awaitExit(milliseconds limit, int& status, NoticeAfter* notice) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    if (notice) notice->tick();
    const pid_t ended = ::waitpid(pid_, &status, WNOHANG);
    if (ended == pid_) return true;
    if (ended < 0 && errno != EINTR) {
      status = 0;  // reaped elsewhere: nothing more to learn
      return true;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(milliseconds(5));
  }
}

// Ends the command and whatever it started: politely first.
void CommandPrinter::stop(int& status, NoticeAfter* notice) {
  ::kill(-pid_, SIGTERM);
  if (awaitExit(milliseconds(1000), status, notice)) return;
  ::kill(-pid_, SIGKILL);
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

std::string CommandPrinter::lastOutputLine() const {
  if (output_ < 0) return {};
  const off_t size = ::lseek(output_, 0, SEEK_END);
  if (size <= 0) return {};
  const off_t from = size > 4096 ? size - 4096 : 0;
  std::string text(static_cast<std::size_t>(size - from), '\0');
  const ssize_t got = ::pread(output_, text.data(), text.size(), from);
  if (got <= 0) return {};
  text.resize(static_cast<std::size_t>(got));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
  const auto lineStart = text.find_last_of('\n');
  return printableAsciiOnly(lineStart == std::string::npos ? text : text.substr(lineStart + 1));
}

PrintoutProblem CommandPrinter::finishPrintout(const std::string&) {
  if (!launched_) {  // nothing to print: no job
    reset();
    return {};
  }
  PrintoutProblem problem;
  if (!startFailure_.empty()) {
    problem = {kHeadline, "THE COMMAND COULD NOT BE STARTED: " + upperCase(startFailure_)};
  } else {
    closeInput();  // the end of the printout for the command
    int status = 0;
    std::string reason;
    NoticeAfter notice(notice_, limits_.notice);
    if (stalled_) {
      stop(status, &notice);
      reason = "THE COMMAND TOOK NOTHING FOR " + seconds(limits_.stalledWrite) + " AND WAS STOPPED";
    } else if (!awaitExit(limits_.finish, status, &notice)) {
      stop(status, &notice);
      reason = "THE COMMAND DID NOT END WITHIN " + seconds(limits_.finish) + " AND WAS STOPPED";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      reason = "THE COMMAND ENDED WITH EXIT STATUS " + std::to_string(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
      reason = "THE COMMAND WAS ENDED BY SIGNAL " + std::to_string(WTERMSIG(status)) + " (" +
               upperCase(printableAsciiOnly(strsignal(WTERMSIG(status)))) + ")";
    } else if (stoppedReading_) {
      reason = "THE COMMAND ENDED BEFORE IT HAD TAKEN THE WHOLE PRINTOUT";
    } else if (!writeFailure_.empty()) {
      reason = "WRITING TO THE COMMAND FAILED: " + upperCase(writeFailure_);
    }
    forgetRunningCommandGroup(pid_);
    pid_ = -1;
    if (!reason.empty()) {
      problem = {kHeadline, reason};
      const std::string said = lastOutputLine();
      if (!said.empty()) problem.push_back("IT SAID: " + said.substr(0, 70));
    }
  }
  if (output_ >= 0) ::close(output_);
  output_ = -1;
  reset();
  return problem;
}

}  // namespace kav
