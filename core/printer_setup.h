// The printer set-up run before printed reports: paper hints, then the
// pitch codes from the settings file.
#pragma once

#include "core/context.h"

namespace kav {

// Ends in the account directory of the open account.
void printerSetup(Context& ctx);

}  // namespace kav
