// The printer as a command (`lp` and the like): each printout is piped to
// the command, run by /bin/sh -c, as one print job. The command's output is
// kept off the screen and quoted when the job fails. A failure never stops
// the printout on the screen: the rest of the job is dropped and the
// problem is told when the printout ends.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>

#include "printer/printer.h"

namespace kav {

class CommandPrinter : public PrinterDestination {
 public:
  struct Limits {
    // A command that takes nothing of the printout for this long is given
    // up on (a full pipe must not hang the program).
    std::chrono::milliseconds stalledWrite{10000};
    // How long the command may run on after the end of the printout.
    std::chrono::milliseconds finish{20000};
    // A wait this long for the command is told on the screen until it ends.
    std::chrono::milliseconds notice{300};
  };

  explicit CommandPrinter(std::string command) : CommandPrinter(std::move(command), Limits{}) {}
  CommandPrinter(std::string command, Limits limits) : command_(std::move(command)), limits_(limits) {}
  ~CommandPrinter() override;
  CommandPrinter(const CommandPrinter&) = delete;
  CommandPrinter& operator=(const CommandPrinter&) = delete;

  const std::string& command() const { return command_; }

  void startPrintout() override;
  // The command is started with the first byte that is more than a pitch
  // command: a printout of nothing but pitch codes makes no job.
  void write(std::string_view bytes) override;
  PrintoutProblem finishPrintout(const std::string& name) override;
  void setWaitNotice(WaitNotice notice) override { notice_ = std::move(notice); }

 private:
  class NoticeAfter;
  void launch();
  void deliver(std::string_view bytes);
  void closeInput();
  // Waits for the command to end, up to `limit`; false when it is still running.
  bool awaitExit(std::chrono::milliseconds limit, int& status, NoticeAfter* notice = nullptr);
  void stop(int& status, NoticeAfter* notice = nullptr);
  std::string lastOutputLine() const;
  void reset();

  std::string command_;
  Limits limits_;
  pid_t pid_ = -1;
  int input_ = -1;   // our end of the command's standard input
  int output_ = -1;  // the command's standard output and error
  bool launched_ = false;
  std::string pitchCodes_;  // held until something to print follows them
  std::string startFailure_;
  bool stalled_ = false;
  bool stoppedReading_ = false;
  std::string writeFailure_;
  WaitNotice notice_;
};

}  // namespace kav
