// Which function key does what in which context: one table, armed by the
// levels of the program (for good) and by the scopes inside them (for
// their life). F3 and F6 to F10 have no meaning anywhere.
#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

#include "terminal/console.h"

namespace kav {

enum class KeyContext {
  Introductory,        // start-up, introductory menu, account list, creating an account
  RenameOrVoid,        // the rename-or-void screen until the introductory menu is shown again
  Account,             // the master menu and every handler reached from it
  CreatingInvestment,  // from the search for an unused number to the master menu
  RiskFactorPrompt,    // creation and header change
  EarningsPrompt,      // transaction entry and correction
  FileNameList,        // while the file-name list is shown
  PortfolioMenu,       // the portfolio menu; the printed portfolio report all through
  RateOfReturn,        // the rate-of-return section: a run and its end menu
  NetWorth,            // the net-worth section
};

enum class KeyAction {
  Unchanged,            // as the context around it armed the key
  None,                 // no handler: the key is swallowed
  DoNothing,            // the interrupted step goes on
  IntroductoryMenu,     // abandon the task for the introductory menu
  MasterMenu,           // abandon the task for the master menu entry
  FileNameList,         // the list, then the innermost return point taking F4
  EraseNewInvestment,   // undo the creation, then the master menu
  GuidanceChart,        // the chart, then the risk factor asked again
  BackToCommission,     // drop the earnings answer, ask the commission again
  RateOfReturnEndMenu,  // abandon the run for the section's end menu
  NetWorthMenu,         // abandon the operation for the net-worth menu
};

struct FunctionKeyRow {
  KeyContext context;
  KeyAction f1, f2, f4, f5;
};

// Inner contexts only arm the keys they change; the file-name list armed
// by the account level stays armed inside it.
inline constexpr FunctionKeyRow kFunctionKeys[] = {
    // context                      F1                              F2                        F4                        F5
    {KeyContext::Introductory,       KeyAction::IntroductoryMenu,    KeyAction::None,          KeyAction::DoNothing,     KeyAction::None},
    {KeyContext::RenameOrVoid,       KeyAction::DoNothing,           KeyAction::None,          KeyAction::DoNothing,     KeyAction::None},
    {KeyContext::Account,            KeyAction::MasterMenu,          KeyAction::None,          KeyAction::FileNameList,  KeyAction::None},
    {KeyContext::CreatingInvestment, KeyAction::EraseNewInvestment,  KeyAction::Unchanged,     KeyAction::FileNameList,  KeyAction::Unchanged},
    {KeyContext::RiskFactorPrompt,   KeyAction::Unchanged,           KeyAction::GuidanceChart, KeyAction::Unchanged,     KeyAction::Unchanged},
    {KeyContext::EarningsPrompt,     KeyAction::Unchanged,           KeyAction::Unchanged,     KeyAction::Unchanged,     KeyAction::BackToCommission},
    {KeyContext::FileNameList,       KeyAction::DoNothing,           KeyAction::None,          KeyAction::None,          KeyAction::None},
    {KeyContext::PortfolioMenu,      KeyAction::DoNothing,           KeyAction::Unchanged,     KeyAction::Unchanged,     KeyAction::Unchanged},
    {KeyContext::RateOfReturn,       KeyAction::RateOfReturnEndMenu, KeyAction::Unchanged,     KeyAction::FileNameList,  KeyAction::Unchanged},
    {KeyContext::NetWorth,           KeyAction::NetWorthMenu,        KeyAction::Unchanged,     KeyAction::FileNameList,  KeyAction::Unchanged},
};

// The keys of the table's columns.
inline constexpr std::array<int, 4> kTableKeys = {1, 2, 4, 5};

const FunctionKeyRow& functionKeysOf(KeyContext context);
KeyAction actionOf(const FunctionKeyRow& row, int key);

// The handlers of the actions only the arming context can do
// (EraseNewInvestment, GuidanceChart, BackToCommission, and FileNameList at
// the account level); the others are the table's own.
using OwnHandlers = std::initializer_list<std::pair<KeyAction, KeyTraps::Handler>>;

// Arms the keys of `context` until they are armed again.
void armFunctionKeys(KeyTraps& traps, KeyContext context, OwnHandlers own = {});

// Arms the keys of `context` for the life of the scope and puts back what
// was armed before, however the scope is left.
class FunctionKeyScope {
 public:
  FunctionKeyScope(KeyTraps& traps, KeyContext context, OwnHandlers own = {});
  FunctionKeyScope(const FunctionKeyScope&) = delete;
  FunctionKeyScope& operator=(const FunctionKeyScope&) = delete;

 private:
  std::array<std::optional<ScopedTrap>, kTableKeys.size()> traps_;
};

}  // namespace kav
