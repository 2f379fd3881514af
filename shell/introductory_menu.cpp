// The introductory menu. Until the account operations exist this place only
// says so and ends the program on a key.
#include "shell/introductory_menu.h"

namespace kav {

Place runIntroductoryMenu(Context& ctx) {
  ctx.session = SessionState{};
  ctx.closeAllFiles();
  ctx.dirs.changeToRoot();
  Console& con = ctx.console;
  con.setColours(15, 9, 7);
  con.clear();
  con.printLine("THE INTRODUCTORY MENU IS NOT AVAILABLE YET - PRESS ANY KEY TO LEAVE");
  con.readMenuKey();
  con.clear();
  return Place::Exit;
}

}  // namespace kav
