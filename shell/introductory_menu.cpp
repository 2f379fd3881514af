// The introductory menu: create, list and open, rename or void accounts,
// LOANPLAN, or back to the system. Every account operation ends here.
#include "shell/introductory_menu.h"

#include <unistd.h>

#include <string_view>

#include "shell/accounts.h"
#include "shell/function_keys.h"
#include "terminal/box.h"

namespace kav {

namespace {

constexpr MenuLine kLines[] = {
    menuRow("                **** KaVelto ****                 "),
    menuSeparator(),
    menuRow("                INTRODUCTORY MENU                 "),
    menuRow("  CREATE A NEW ACCOUNT ---------------- PRESS C   "),
    menuRow("  WORK WITH AN ACCOUNT (ACCT. LIST) --- PRESS W   "),
    menuRow("  RENAME OR VOID AN ACCOUNT ----------- PRESS R   "),
    menuEmpty(),
    menuRow("  INTEREST RATE PROGRAMS & CALCULATOR - PRESS I   "),
    menuEmpty(),
    menuRow("  RETURN TO SYSTEM -------------------- PRESS S   "),
};
// Row texts are padded to 50 characters, matching the second number here, so a longer label needs
// fewer dashes.
constexpr BoxedMenu kMenu{14, 50, kLines};

void drawMenu(Console& con) {
  con.newLine();
  drawBoxedMenu(con, kMenu);
}

}  // namespace

Place runIntroductoryMenu(Context& ctx) {
  Console& con = ctx.console;
  con.clear();
  resetSession(ctx);
  con.blankLines(2);
  ctx.dirs.changeToRoot();
  con.setColours(15, 9, 7);
  con.clear();
  con.blankLines(3);
  // The last arming wins, so this replaces the account level's F1 and F4 after a return from an
  // account.
  armIntroductoryLevel(ctx);

  for (;;) {
    drawMenu(con);
    // Small letters count as capitals: c creates an account just as C does.
    const char key = static_cast<char>(con.readMenuKey().upperCode());
    ctx.session.introKey = key;
    switch (key) {
      // A valid key ends this call; only an unknown one repeats the loop, without resetting the
      // session again.
      case 'C': return createAccount(ctx);
      case 'W': return showAccountList(ctx);
      case 'R': return renameOrVoidAccount(ctx);
      case 'S': con.clear(); return Place::Exit;
      case 'I': con.clear(); return Place::StartLoanplan;
      default: break;
    }
    con.clear();
    con.beep();
    con.newLine();
    con.askText("ENTRY ERROR-TO TRY AGAIN PRESS ENTER");
    con.clear();
    // The same three blank lines as before the first drawing, so the menu reappears at the same
    // height.
    con.blankLines(3);
  }
}

std::optional<std::filesystem::path> loanplanProgram(Context& ctx) {
  const fs::path program = resolveFileName(ctx.dirs.dataRoot(), "LOANPLAN");
  std::error_code ec;
  // The error code makes a failed lookup count as false instead of throwing. The regular-file test
  // is needed because a directory can pass X_OK too.
  if (fs::is_regular_file(program, ec) && ::access(program.c_str(), X_OK) == 0) return program;
  ctx.console.clear();
  // The returned place is dropped: on an empty result runKavelto itself goes to the introductory
  // menu.
  tellAndReturnToIntroductoryMenu(ctx, {"THE PROGRAM LOANPLAN IS NOT IN THE DATA DIRECTORY OR CAN NOT BE STARTED."});
  return std::nullopt;
}

}  // namespace kav
