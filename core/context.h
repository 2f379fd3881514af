// The one object a KAVELTO run carries: the shared I/O of both programs and
// the session state.
#pragma once

#include "core/session_state.h"
#include "foundation/io_context.h"

namespace kav {

struct Context : IoContext {
  using IoContext::IoContext;
  SessionState session;
};

// Empties the session (numbers 0, texts empty) and closes every file.
void resetSession(Context& ctx);

}  // namespace kav
