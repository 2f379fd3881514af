// The account list (introductory menu key W) and opening an account.
#include <string>

#include "core/store_record.h"
#include "records/number_text.h"
#include "shell/accounts.h"
#include "terminal/box.h"

namespace kav {

namespace {

constexpr int kColumn = 19;
constexpr int kWidth = 42;

Place noAccounts(Context& ctx) {
  Console& con = ctx.console;
  con.clear();
  con.newLine();
  con.at(9, "NO ACCOUNTS EXIST");
  con.newLine();
  ctx.closeAllFiles();
  con.askText("TO RETURN TO INTRODUCTORY MENU PRESS ENTER.", false);
  return Place::IntroductoryMenu;
}

// A registry record without its directory cannot be opened; say so rather
// than enter an account that has no files to work with.
Place directoryMissing(Context& ctx, const std::string& directory) {
  ctx.console.clear();
  const std::string missing = "THE DIRECTORY " + directory + " OF THIS ACCOUNT IS MISSING -";
  return tellAndReturnToIntroductoryMenu(ctx, {missing, "THE ACCOUNT CAN NOT BE OPENED."});
}

}  // namespace

Place showAccountList(Context& ctx) {
  Console& con = ctx.console;
  con.clear();
  con.newLine();
  ctx.dirs.changeToRoot();
  StoreFile store(ctx.files, ctx.dirs.dataRoot());
  con.blankLines(2);

  Box box(con, kColumn, kWidth);
  box.top();
  box.rowAt(28, "LISTING OF ACCOUNT NUMBERS");
  box.separator();
  box.rowAt({{22, "NO."}, {31, "*** ACCOUNT NAME ***"}});
  box.separator();
  const double count = store.recordCount();
  // Records beyond the last account number are no accounts (see
  // StoreFile::accountRecord).
  for (long n = 1; n <= count && n <= store::kMaxAccounts; ++n) {
    const StoreRecord record = store.read(n);
    if (record.voided()) continue;
    const std::string number = plainNumberText(record.accountNumber);
    box.rowAt({{22, number}, {31, record.accountName}});
  }
  box.empty();
  box.empty();
  box.bottom();

  if (count < 1) return noAccounts(ctx);

  long chosen = 0;
  for (;;) {
    con.newLine();
    con.blanks(19);
    const double typed = con.askNumber("ENTER THE ACCOUNT NUMBER YOU WISH TO WORK WITH");
    con.newLine();
    con.at(19, "TO RETURN TO THE INTRODUCTORY MENU - PRESS F1");
    con.newLine();
    // The directory is named by the record, not by the digits as typed.
    if (store.isLiveAccount(typed)) {
      chosen = store.accountRecord(typed);
      break;
    }
    con.beep();
    con.newLine();
    con.at(12, "ACCOUNT DOES NOT EXIST - TRY AGAIN.");
    con.newLine();
  }

  con.clear();
  ctx.closeAllFiles();
  const std::string directory = accountDirectoryName(static_cast<double>(chosen));
  if (!directoryExists(ctx.dirs.dataRoot(), directory)) return directoryMissing(ctx, directory);
  ctx.session.accountDirectory = directory;
  ctx.dirs.changeInto(directory);
  con.clear();
  return Place::MasterMenu;
}

}  // namespace kav
