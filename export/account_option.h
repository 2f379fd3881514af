// The --account option of the commands that name one account by its
// number (`kavelto export`, `kavelto prices`).
#pragma once

#include "foundation/command_words.h"

namespace kav {

// The value of the option just taken as an account number; whether the
// account exists is for the data root to say.
int accountNumber(CommandWords& words);

}  // namespace kav
