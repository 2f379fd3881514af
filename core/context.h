// The one object a KAVELTO run carries: the shared I/O of both programs and
// the session state.
#pragma once

#include "core/session_state.h"
#include "io/io_context.h"

namespace kav {

struct Context : IoContext {
  using IoContext::IoContext;
  SessionState session;
  // Where the backup made before an erase or a void goes; empty for the
  // user's default place of backups.
  fs::path backupDirectory;
};

// Empties the session (numbers 0, texts empty) and closes every file.
void resetSession(Context& ctx);

// Re-enters the current account: reads its name from the registry record
// named by the digits of the account directory, sets the account number
// and changes into the directory. Throws FileError when the directory is
// gone.
void loadAccountName(Context& ctx);

}  // namespace kav
