// The session's reset, shared by the introductory menu and the sections
// that start over from it.
#include "core/context.h"

namespace kav {

void resetSession(Context& ctx) {
  ctx.session = SessionState{};
  ctx.closeAllFiles();
}

}  // namespace kav
