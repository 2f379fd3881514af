// The program state of KAVELTO between screens. Emptied each time the
// introductory menu is shown.
#pragma once

#include <string>

namespace kav {

struct SessionState {
  // The open account.
  double accountNumber = 0;
  std::string accountDirectory;  // "ACNT" + digits
  std::string accountName;       // 29 characters as read from the registry
  char introKey = 0;             // the key chosen in the introductory menu

  // Master menu and dispatch.
  int actionCode = 0;     // 1..12
  char masterChoice = 0;  // last key accepted in the master menu, 0 when emptied
  int reportLineCount = 0;

  // Transient flags reset at the master menu entry.
  char reRecordChoice = '0';
  char netWorthKey = 0;  // last choice in the net-worth menu
};

}  // namespace kav
