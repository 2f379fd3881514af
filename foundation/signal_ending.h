// A program ended by a signal takes its running print command with it.
// The command runs in a process group of its own (so that it never reads
// the terminal), which a signal sent to the program alone never reaches:
// the handlers that end the program end that group too, after the
// terminal is restored.
#pragma once

#include <array>
#include <csignal>
#include <sys/types.h>

namespace kav {

// Every catchable signal whose default action ends the process.
inline constexpr std::array<int, 14> kEndingSignals = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE,
                                                       SIGALRM, SIGUSR1, SIGUSR2,   SIGXCPU, SIGVTALRM,
                                                       SIGPROF, SIGPOLL, SIGPWR,    SIGXFSZ};

// The group of the command now running (its leader's id), or none.
void noteRunningCommandGroup(pid_t leader);
void forgetRunningCommandGroup(pid_t leader);
// Ends the group noted, if any: SIGTERM, a second for it to go, then
// SIGKILL for what is left. Async-signal-safe.
void endRunningCommandGroup() noexcept;

// Handlers for the ending signals for the life of this object (where no
// terminal handler does it): each ends the command's group, then lets the
// signal end the program as it would have. A signal ignored by whoever
// started us (nohup) stays ignored.
class EndingSignalHandlers {
 public:
  EndingSignalHandlers();
  ~EndingSignalHandlers();
  EndingSignalHandlers(const EndingSignalHandlers&) = delete;
  EndingSignalHandlers& operator=(const EndingSignalHandlers&) = delete;

 private:
  std::array<struct sigaction, kEndingSignals.size()> previous_{};
};

}  // namespace kav
