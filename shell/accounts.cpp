// The session of the open account.
#include "shell/accounts.h"

#include "foundation/number_text.h"
#include "shell/store_record.h"

namespace kav {

Place tellAndReturnToIntroductoryMenu(Context& ctx, std::initializer_list<std::string_view> lines) {
  Console& con = ctx.console;
  con.beep();
  con.newLine();
  for (std::string_view line : lines) con.printLine(line);
  con.newLine();
  con.waitForEnter("TO RETURN TO INTRODUCTORY MENU PRESS ENTER");
  return Place::IntroductoryMenu;
}

void loadAccountName(Context& ctx) {
  SessionState& s = ctx.session;
  // Characters 5 to 7 of "ACNT" + digits.
  const double number = s.accountDirectory.size() > 4 ? parseNumber(s.accountDirectory.substr(4, 3)) : 0;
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
