// The session of the open account.
#include "shell/accounts.h"

#include "core/store_record.h"
#include "records/number_text.h"

namespace kav {

// The views in lines are used only before the return, so callers may pass temporary strings;
// clearing the screen and closing files stay with them.
Place tellAndReturnToIntroductoryMenu(Context& ctx, std::initializer_list<std::string_view> lines) {
  Console& con = ctx.console;
  con.beep();
  con.newLine();
  for (std::string_view line : lines) con.printLine(line);
  con.newLine();
  con.waitForEnter("TO RETURN TO INTRODUCTORY MENU PRESS ENTER");
  return Place::IntroductoryMenu;
}

}  // namespace kav
