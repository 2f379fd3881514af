/*
 * Turns rows of the key table into armed keys, for good through armFunctionKeys or for a scope's
 * life through FunctionKeyScope. Both ask handlerFor, which tries the caller's own handlers before
 * the table's. Jumps work by throwing JumpTo out of the handler, so the interrupted task unwinds.
 */
#include "core/function_keys.h"

#include <stdexcept>

#include "core/places.h"

namespace kav {

namespace {

void doNothing() {}

// What `key` is armed with in `row`; nullopt leaves the key as it is.
std::optional<KeyTraps::Handler> handlerFor(const FunctionKeyRow& row, int key, OwnHandlers own) {
  const KeyAction action = actionOf(row, key);
  for (const auto& [ownAction, handler] : own)
    if (ownAction == action) return handler;
  switch (action) {
    case KeyAction::Unchanged: return std::nullopt;
    // An empty handler disarms the key, whereas nullopt leaves it as it was armed.
    case KeyAction::None: return KeyTraps::Handler{};
    case KeyAction::DoNothing: return doNothing;
    case KeyAction::IntroductoryMenu: return [] { throw JumpTo{Place::IntroductoryMenu}; };
    case KeyAction::MasterMenu: return [] { throw JumpTo{Place::MasterMenu}; };
    case KeyAction::RateOfReturnEndMenu: return [] { throw JumpTo{Place::RateOfReturnEndMenu}; };
    case KeyAction::NetWorthMenu: return [] { throw JumpTo{Place::NetWorthMenu}; };
    // Armed once at the account level, kept inside it.
    case KeyAction::FileNameList: return std::nullopt;
    default: break;
  }
  // Reached when an action such as GuidanceChart is armed without its handler in `own`.
  throw std::logic_error("a function key's action needs the handler of its context");
}

}  // namespace

const FunctionKeyRow& functionKeysOf(KeyContext context) {
  for (const FunctionKeyRow& row : kFunctionKeys)
    if (row.context == context) return row;
  throw std::logic_error("a context missing from the function-key table");
}

KeyAction actionOf(const FunctionKeyRow& row, int key) {
  switch (key) {
    case 1: return row.f1;
    case 2: return row.f2;
    case 4: return row.f4;
    case 5: return row.f5;
    default: return KeyAction::Unchanged;
  }
}

void armFunctionKeys(KeyTraps& traps, KeyContext context, OwnHandlers own) {
  const FunctionKeyRow& row = functionKeysOf(context);
  for (int key : kTableKeys) {
    auto handler = handlerFor(row, key, own);
    // Must come before *handler, which may only be read when there is one.
    if (!handler) continue;
    if (*handler)
      traps.arm(key, std::move(*handler));
    else
      traps.disarm(key);
  }
}

FunctionKeyScope::FunctionKeyScope(KeyTraps& traps, KeyContext context, OwnHandlers own) {
  const FunctionKeyRow& row = functionKeysOf(context);
  // Keys left unchanged get no trap: RiskFactorPrompt fills only the slot of F2, so leaving it
  // puts back F2 alone.
  for (std::size_t i = 0; i < kTableKeys.size(); ++i)
    if (auto handler = handlerFor(row, kTableKeys[i], own)) traps_[i].emplace(traps, kTableKeys[i], std::move(*handler));
}

}  // namespace kav
