// The print command's group, ended from a signal handler.
#include "foundation/signal_ending.h"

#include <cerrno>
#include <ctime>
#include <sys/wait.h>

namespace kav {

namespace {

// A signal handler cannot reach the printer object, so the group's leader
// is all it sees. 0: no command running.
volatile std::sig_atomic_t g_commandGroup = 0;

extern "C" void endGroupAndReraise(int sig) {
  endRunningCommandGroup();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

}  // namespace

void noteRunningCommandGroup(pid_t leader) { g_commandGroup = static_cast<std::sig_atomic_t>(leader); }

void forgetRunningCommandGroup(pid_t leader) {
  if (g_commandGroup == static_cast<std::sig_atomic_t>(leader)) g_commandGroup = 0;
}

void endRunningCommandGroup() noexcept {
  const pid_t leader = static_cast<pid_t>(g_commandGroup);
  if (leader <= 0) return;
  g_commandGroup = 0;
  const int savedErrno = errno;
  ::kill(-leader, SIGTERM);
  ::kill(-leader, SIGCONT);  // a stopped command could not take the SIGTERM
  const timespec step{0, 10'000'000};
  for (int i = 0; i < 100; ++i) {
    int status = 0;
    const pid_t ended = ::waitpid(leader, &status, WNOHANG);
    if (ended == leader || (ended < 0 && errno != EINTR)) break;
    ::nanosleep(&step, nullptr);
  }
  ::kill(-leader, SIGKILL);  // whatever of the group is left
  errno = savedErrno;
}

EndingSignalHandlers::EndingSignalHandlers() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    struct sigaction act{};
    act.sa_handler = endGroupAndReraise;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESETHAND;
    sigaction(kEndingSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &act, nullptr);
  }
}

EndingSignalHandlers::~EndingSignalHandlers() {
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) sigaction(kEndingSignals[i], &previous_[i], nullptr);
}

}  // namespace kav
