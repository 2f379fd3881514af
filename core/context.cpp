// The session of the open account: emptied by the introductory menu and
// the sections that start over from it, filled again from the registry.
#include "core/context.h"

#include "core/store_record.h"

namespace kav {

void resetSession(Context& ctx) {
  ctx.session = SessionState{};
  ctx.closeAllFiles();
}

void loadAccountName(Context& ctx) {
  SessionState& s = ctx.session;
  const double number = accountNumberOfDirectory(s.accountDirectory);
  ctx.dirs.changeToRoot();
  if (number < 1) throw FileError("NO ACCOUNT IS OPEN", ctx.dirs.dataRoot() / s.accountDirectory, 0);
  {
    StoreFile store(ctx.files, ctx.dirs.dataRoot());
    s.accountName = store.read(static_cast<long>(number)).accountName;
  }
  // The record number is the account number; the stored number field is
  // only a copy of it and is not trusted to name the account.
  s.accountNumber = number;
  ctx.dirs.changeInto(s.accountDirectory);
  ctx.closeAllFiles();
}

}  // namespace kav
