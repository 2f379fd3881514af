// The backup before an erase or a void, and its failure told as a file error.
#include "investments/backup_before_change.h"

#include "backup/backup_error.h"
#include "backup/backup_store.h"
#include "core/store_record.h"

namespace kav {

void backupBeforeChange(Context& ctx, std::string_view accountDirectory, std::string_view action) {
  fs::path directory = ctx.backupDirectory;
  try {
    if (directory.empty()) directory = defaultBackupDirectory();
    const std::string account(accountDirectory);
    backupBefore(directory, ctx.dirs.dataRoot(), {std::string(store::kFileName), account},
                 account + "-" + std::string(action));
  } catch (const BackupError& e) {
    // Without its backup the change would be final: it is not made.
    throw FileError("NO BACKUP, SO NOTHING WAS CHANGED:", directory, e.errorNumber());
  }
}

}  // namespace kav
