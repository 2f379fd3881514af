// The hubs of the program loop, and the jump that abandons a task for one.
#pragma once

namespace kav {

enum class Place {
  IntroductoryMenu,
  MasterMenu,       // the master menu entry (steps before drawing it)
  NetWorthMenu,
  RateOfReturn,     // a new run of the rate-of-return section
  RateOfReturnEndMenu,
  StartLoanplan,    // leave the program and start LOANPLAN
  Exit,             // return to the operating system
};

// Thrown by a function-key handler (or a failure) that abandons the current
// task; only the hub loop catches it. It closes all files, clears the
// screen and continues at `place`.
struct JumpTo {
  Place place;
};

}  // namespace kav
