// Accounts: the session of the open account, and the operations of the
// introductory menu on the registry and the account directories.
#pragma once

#include <initializer_list>
#include <string_view>

#include "core/context.h"
#include "core/places.h"

namespace kav {


// Tells of a failure that ends an operation: a beep, the message lines
// after an empty line, and a pause. Returns the introductory menu.
Place tellAndReturnToIntroductoryMenu(Context& ctx, std::initializer_list<std::string_view> lines);

// Key W: the list of live accounts and the choice of one. Returns the
// master menu entry with the account's directory current, or the
// introductory menu.
Place showAccountList(Context& ctx);

// Key C: a new account under the lowest free number, with an empty
// directory. Always returns the introductory menu.
Place createAccount(Context& ctx);

// Key R: a new name for an account, or voiding it with all its files.
// Always returns the introductory menu.
Place renameOrVoidAccount(Context& ctx);

}  // namespace kav
