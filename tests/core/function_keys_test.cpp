// The function keys by context: what each key does once a context is
// armed over an outer one, and that a scope puts the outer keys back.
#include "core/function_keys.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/places.h"

namespace kav {
namespace {

struct Outer {};   // the key as the surrounding context armed it
struct Own {       // a handler the arming context brought
  KeyAction action;
};

// What a key does now, as text: "kept", "swallowed", "nothing",
// "jump <place>", "own <action>".
std::string outcome(const KeyTraps& traps, int key) {
  if (!traps.armed(key)) return "swallowed";
  try {
    traps.handler(key)();
  } catch (const Outer&) {
    return "kept";
  } catch (const JumpTo& jump) {
    return "jump " + std::to_string(static_cast<int>(jump.place));
  } catch (const Own& own) {
    return "own " + std::to_string(static_cast<int>(own.action));
  }
  return "nothing";
}

std::string jump(Place place) { return "jump " + std::to_string(static_cast<int>(place)); }
std::string own(KeyAction action) { return "own " + std::to_string(static_cast<int>(action)); }

void armOuter(KeyTraps& traps) {
  for (int key : {1, 2, 4, 5}) traps.arm(key, [] { throw Outer{}; });
}

KeyTraps::Handler throwOwn(KeyAction action) {
  return [action] { throw Own{action}; };
}

// Written from the key table of the account master menu and the trap
// rules, not from the program's table.
struct Expected {
  KeyContext context;
  std::string f1, f2, f4, f5;
};
const Expected kExpected[] = {
    {KeyContext::Introductory, jump(Place::IntroductoryMenu), "swallowed", "nothing", "swallowed"},
    {KeyContext::RenameOrVoid, "nothing", "swallowed", "nothing", "swallowed"},
    {KeyContext::Account, jump(Place::MasterMenu), "swallowed", own(KeyAction::FileNameList), "swallowed"},
    {KeyContext::CreatingInvestment, own(KeyAction::EraseNewInvestment), "kept", own(KeyAction::FileNameList), "kept"},
    {KeyContext::RiskFactorPrompt, "kept", own(KeyAction::GuidanceChart), "kept", "kept"},
    {KeyContext::EarningsPrompt, "kept", "kept", "kept", own(KeyAction::BackToCommission)},
    {KeyContext::FileNameList, "nothing", "swallowed", "swallowed", "swallowed"},
    {KeyContext::PortfolioMenu, "nothing", "kept", "kept", "kept"},
    {KeyContext::RateOfReturn, jump(Place::RateOfReturnEndMenu), "kept", own(KeyAction::FileNameList), "kept"},
    {KeyContext::NetWorth, jump(Place::NetWorthMenu), "kept", own(KeyAction::FileNameList), "kept"},
};

// Calls `arm` with a handler for every action a context brings itself.
template <typename Arm>
void withOwnHandlers(Arm arm) {
  arm({{KeyAction::FileNameList, throwOwn(KeyAction::FileNameList)},
       {KeyAction::EraseNewInvestment, throwOwn(KeyAction::EraseNewInvestment)},
       {KeyAction::GuidanceChart, throwOwn(KeyAction::GuidanceChart)},
       {KeyAction::BackToCommission, throwOwn(KeyAction::BackToCommission)}});
}

void expectKeys(const KeyTraps& traps, const Expected& e) {
  const int row = static_cast<int>(e.context);
  EXPECT_EQ(outcome(traps, 1), e.f1) << "context " << row;
  EXPECT_EQ(outcome(traps, 2), e.f2) << "context " << row;
  EXPECT_EQ(outcome(traps, 4), e.f4) << "context " << row;
  EXPECT_EQ(outcome(traps, 5), e.f5) << "context " << row;
  EXPECT_EQ(outcome(traps, 3), "swallowed") << "F3 has no meaning; context " << row;
}

TEST(FunctionKeys, EachContextArmsItsKeysAndAScopePutsTheOuterOnesBack) {
  for (const Expected& e : kExpected) {
    KeyTraps traps;
    armOuter(traps);
    withOwnHandlers([&](OwnHandlers own) {
      const FunctionKeyScope scope(traps, e.context, own);
      expectKeys(traps, e);
    });
    for (int key : {1, 2, 4, 5})
      EXPECT_EQ(outcome(traps, key), "kept") << "F" << key << ", context " << static_cast<int>(e.context);

    // Armed for good, the same keys stay so.
    withOwnHandlers([&](OwnHandlers own) { armFunctionKeys(traps, e.context, own); });
    expectKeys(traps, e);
  }
  EXPECT_EQ(std::size(kExpected), std::size(kFunctionKeys)) << "a context without expectations";
}

// Inside an account the list armed by its level stays armed in the
// sections that do not bring their own.
TEST(FunctionKeys, InnerContextsKeepTheFileNameListOfTheAccountLevel) {
  for (KeyContext inner : {KeyContext::CreatingInvestment, KeyContext::RateOfReturn, KeyContext::NetWorth}) {
    KeyTraps traps;
    armOuter(traps);
    const FunctionKeyScope scope(traps, inner, {{KeyAction::EraseNewInvestment, [] {}}});
    EXPECT_EQ(outcome(traps, 4), "kept") << static_cast<int>(inner);
  }
}

TEST(FunctionKeys, AnActionOnlyItsContextCanDoNeedsItsHandler) {
  KeyTraps traps;
  EXPECT_THROW(armFunctionKeys(traps, KeyContext::RiskFactorPrompt), std::logic_error);
  EXPECT_THROW(FunctionKeyScope(traps, KeyContext::EarningsPrompt), std::logic_error);
  EXPECT_THROW(FunctionKeyScope(traps, KeyContext::CreatingInvestment), std::logic_error);
}

}  // namespace
}  // namespace kav
