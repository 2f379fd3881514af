// The dispatcher. A code whose handler is not part of the program yet goes
// back to the master menu.
#include "shell/dispatch.h"

namespace kav {

Place dispatchAction(Context& ctx) {
  switch (ctx.session.actionCode) {
    default:
      return Place::MasterMenu;
  }
}

}  // namespace kav
