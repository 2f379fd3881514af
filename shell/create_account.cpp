// Creating an account (introductory menu key C): the lowest voided number
// or the next new one, a name of at most 29 characters, an empty account
// directory and then its registry record.
#include <string>

#include "core/store_record.h"
#include "shell/accounts.h"

namespace kav {

namespace {

Place refuse(Context& ctx, const std::string& message) {
  ctx.closeAllFiles();
  return tellAndReturnToIntroductoryMenu(ctx, {message});
}

std::string askNewName(Console& con) {
  for (;;) {
    const std::string name = con.askText("     ENTER THE NAME OF THE NEW ACCOUNT");
    if (static_cast<int>(name.size()) > store::kNameLength) {
      con.newLine();
      con.printLine("NAME IS LIMITED TO 29 CHARACTERS.");
      con.newLine();
      con.print("YOU MUST REDUCE BY ");
      con.printNumber(static_cast<double>(name.size()) - store::kNameLength);
      con.printLine(" CHARACTERS.");
      con.newLine();
      continue;
    }
    // A leading "!" is the void mark: such an account would vanish from
    // the list while its directory stays.
    if (!name.empty() && name.front() == store::kVoidMark) {
      con.beep();
      con.newLine();
      con.printLine("NAME CAN NOT BEGIN WITH !-TRY AGAIN.");
      con.newLine();
      continue;
    }
    return name;
  }
}

}  // namespace

Place createAccount(Context& ctx) {
  Console& con = ctx.console;
  con.clear();
  con.blankLines(2);
  con.at(20, "**  ESTABLISHING A NEW ACCOUNT  **");
  con.newLine();
  con.newLine();

  ctx.dirs.changeToRoot();
  const fs::path& root = ctx.dirs.dataRoot();
  StoreFile store(ctx.files, root);
  const int number = store.nextFreeNumber();
  if (number == 0) return refuse(ctx, "NO MORE ACCOUNTS CAN BE CREATED - THE LIMIT IS 999 ACCOUNTS.");
  const std::string directory = accountDirectoryName(number);
  // A new account starts empty: files left in a directory of that name
  // belong to no account and must not be taken over.
  if (directoryHasEntries(root, directory))
    return refuse(ctx, "DIRECTORY " + directory + " ALREADY HOLDS FILES - NO ACCOUNT WAS CREATED.");

  const std::string name = askNewName(con);
  const bool made = createDirectory(root, directory);
  try {
    store.write(number, name, number);
  } catch (const FileError&) {
    // An account the registry does not name was never made: a full disk
    // leaves no directory of it behind (one that was there stays).
    if (made) {
      try {
        removeDirectory(root, directory);
      } catch (const FileError&) {
        // The failed write is the error the user is told.
      }
    }
    throw;
  }
  ctx.closeAllFiles();
  return Place::IntroductoryMenu;
}

}  // namespace kav
