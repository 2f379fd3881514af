// Renaming or voiding an account (introductory menu key R). Voiding erases
// the account's files and directory first and marks the registry record
// only once they are gone, so a failure never leaves a voided record over
// a directory that still holds files.
#include <string>
#include <system_error>

#include "core/store_record.h"
#include "investments/backup_before_change.h"
#include "shell/accounts.h"
#include "shell/function_keys.h"

namespace kav {

namespace {

std::string askChangedName(Console& con) {
  for (;;) {
    const std::string name = con.askText("         WHAT IS THE NEW NAME OF THE ACCOUNT --");
    if (static_cast<int>(name.size()) > store::kNameLength) {
      con.newLine();
      con.printLine("LIMIT IS 29 CHARACTERS-TRY AGAIN.");
      con.newLine();
      con.newLine();
      continue;
    }
    if (name.empty()) {
      con.beep();
      con.clear();
      con.printLine("INPUT ERROR-TRY AGAIN");
      continue;
    }
    // A leading "!" is the void mark: the account would read as voided.
    if (name.front() == store::kVoidMark) {
      con.beep();
      con.newLine();
      con.printLine("NAME CAN NOT BEGIN WITH !-TRY AGAIN.");
      con.newLine();
      con.newLine();
      continue;
    }
    return name;
  }
}

void voidAccount(Context& ctx, StoreFile& store, long n) {
  Console& con = ctx.console;
  con.clear();
  con.blankLines(4);
  con.at(25, "TAKES TIME - PLEASE WAIT");
  con.newLine();
  const fs::path& root = ctx.dirs.dataRoot();
  const std::string directory = accountDirectoryName(static_cast<double>(n));
  const fs::path path = resolveFileName(root, directory);
  std::error_code ec;
  // Never erase through a link: the files it leads to are no account's.
  if (fs::is_symlink(path, ec)) throw FileError("THE ACCOUNT DIRECTORY IS A LINK - NOT ERASED:", path, 0);
  backupBeforeChange(ctx, directory, "void");
  if (directoryExists(root, directory)) {
    // Both throw FileError on the first failure; the record stays live.
    deleteAllFiles(path);
    removeDirectory(root, directory);
  }
  store.writeName(n, voidedName());
}

}  // namespace

Place renameOrVoidAccount(Context& ctx) {
  Console& con = ctx.console;
  double n = 0;
  char choice = 0;
  bool refused = false;
  for (;;) {
    con.clear();
    con.blankLines(3);
    // The refusal stays in view above the question it sends the user back to.
    if (refused) con.print("INPUT ERROR");
    con.newLine();
    ctx.closeAllFiles();
    n = con.askNumber("WHAT ACCOUNT NUMBER WILL HAVE A NAME CHANGE OR BE VOIDED");
    con.clear();
    con.blankLines(2);
    con.at(10, "IF VOIDED, ALL FILES ARE ERASED.");
    con.newLine();
    con.blankLines(2);
    con.at(10, "TO VOID THE ACCOUNT ---- PRESS 1");
    con.newLine();
    con.at(10, "TO RENAME THE ACCOUNT -- PRESS 2");
    con.newLine();
    con.at(10, "TO ABORT --------------- PRESS 3");
    con.newLine();
    armRenameOrVoid(ctx);
    choice = static_cast<char>(con.readMenuKey().code());
    if (choice == '3') return Place::IntroductoryMenu;
    if (choice == '1' || choice == '2') break;
    con.beep();
    refused = true;
  }

  if (choice == '1') {
    con.newLine();
    const std::string sure = con.askText("         ARE YOU SURE - Y OR N");
    if (sure != "Y" && sure != "y") return Place::IntroductoryMenu;
  }

  ctx.dirs.changeToRoot();
  StoreFile store(ctx.files, ctx.dirs.dataRoot());
  const long number = store.accountRecord(n);
  if (number == 0) {
    con.beep();
    ctx.closeAllFiles();
    con.newLine();
    con.printLine("ACCOUNT DOES NOT EXIST");
    con.waitForEnter("PRESS ENTER");
    return Place::IntroductoryMenu;
  }
  if (store.read(number).voided()) {
    con.beep();
    ctx.closeAllFiles();
    con.blankLines(2);
    con.at(10, "ACCOUNT DOES NOT EXIST.");
    con.newLine();
    con.waitForEnter("         PRESS ENTER TO CONTINUE");
    return Place::IntroductoryMenu;
  }
  con.newLine();

  if (choice == '2') {
    con.newLine();
    store.writeName(number, askChangedName(con));
  } else {
    voidAccount(ctx, store, number);
  }
  ctx.closeAllFiles();
  return Place::IntroductoryMenu;
}

}  // namespace kav
