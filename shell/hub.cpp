// The hub loop. Each place runs to its end and names the next one; a
// function key that abandons a task throws JumpTo, which lands here, where
// all files are closed and the screen cleared before going on.
#include "shell/hub.h"

#include <optional>
#include <stdexcept>

#include "irr/rate_of_return.h"
#include "irr/rate_of_return_end_menu.h"
#include "networth/net_worth_menu.h"
#include "shell/accounts.h"
#include "shell/introductory_menu.h"
#include "shell/master_menu.h"
#include "shell/startup.h"

namespace kav {

namespace {

// A failed read or write is never reported as success: the user is told
// and the operation is abandoned to the menu of its level.
Place reportFileError(Context& ctx, const FileError& error) {
  ctx.closeAllFiles();
  Console& con = ctx.console;
  con.clear();
  con.beep();
  con.newLine();
  con.printLine("THE OPERATION WAS NOT COMPLETED - A FILE COULD NOT BE USED:");
  con.printLine(upperCase(error.what()));
  con.newLine();
  con.askText("PRESS ENTER");
  con.clear();
  return levelMenu(ctx);
}

}  // namespace

Place levelMenu(const Context& ctx) {
  return ctx.session.accountNumber != 0 ? Place::MasterMenu : Place::IntroductoryMenu;
}

Place runPlace(Context& ctx, Place place) {
  switch (place) {
    case Place::IntroductoryMenu: return runIntroductoryMenu(ctx);
    case Place::MasterMenu: return runMasterMenu(ctx);
    case Place::NetWorthMenu: return showNetWorthMenu(ctx);
    case Place::RateOfReturn: return runInternalRateOfReturn(ctx);
    case Place::RateOfReturnEndMenu: return runRateOfReturnEndMenu(ctx);
    default: break;
  }
  throw std::logic_error("no hub for this place yet");
}

ProgramEnd runKavelto(Context& ctx) {
  // Each printed line is a step boundary: a trapped key pressed meanwhile
  // can abandon a report in progress.
  ctx.printer.setLineEndHook([&ctx] { ctx.console.serviceTraps(); });
  bool started = false;
  Place place = Place::IntroductoryMenu;
  // Reported inside the loop's try: F1 at the report's own prompt throws
  // JumpTo, which must land here like any other.
  std::optional<FileError> failure;
  for (;;) {
    try {
      // Each place is a menu: the printout of the task before it ends here.
      ctx.endPrintout();
      if (failure) {
        const FileError error = *failure;
        failure.reset();
        place = reportFileError(ctx, error);
        continue;
      }
      if (!started) {
        started = true;
        runStartup(ctx);
        place = Place::IntroductoryMenu;
      }
      if (place == Place::Exit) {
        ctx.closeAllFiles();
        ctx.dirs.changeToRoot();
        return {};
      }
      if (place == Place::StartLoanplan) {
        ctx.closeAllFiles();
        if (auto program = loanplanProgram(ctx)) return {0, *program};
        place = Place::IntroductoryMenu;
        continue;
      }
      place = runPlace(ctx, place);
    } catch (const JumpTo& jump) {
      ctx.closeAllFiles();
      ctx.console.clear();
      place = jump.place;
    } catch (const FileError& error) {
      failure = error;
    }
  }
}

}  // namespace kav
