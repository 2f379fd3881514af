// The undo of erasing an investment and of voiding an account: before
// either changes anything, the registry and the account directory are
// written to a backup archive outside the data root.
#pragma once

#include <string_view>

#include "core/context.h"

namespace kav {

// Backs up STORE and `accountDirectory` as the backup of `action`
// ("erase-S5", "void"). When no backup can be made, throws FileError
// saying that nothing was changed; the caller has changed nothing yet.
void backupBeforeChange(Context& ctx, std::string_view accountDirectory, std::string_view action);

}  // namespace kav
