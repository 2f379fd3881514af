// The one object a KAVELTO run carries: the shared I/O of both programs and
// the session state.
#pragma once

#include "foundation/io_context.h"
#include "shell/session_state.h"

namespace kav {

struct Context : IoContext {
  using IoContext::IoContext;
  SessionState session;
};

}  // namespace kav
