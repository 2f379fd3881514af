// Where backups are kept and what they are called: outside the data root,
// by default in $XDG_STATE_HOME/kavelto/backups (~/.local/state/...), one
// archive per backup named after the data root, the time (UTC) and, for
// the backup the program makes before erasing or voiding, the account and
// the action:
//   VORUR-1a2b3c4d-2026-12-25T182030Z.tar.gz
//   VORUR-1a2b3c4d-2026-12-25T182030Z-ACNT3-erase-S5.tar.gz
// The eight hex digits come from the data root's full path, so two data
// roots of the same name keep apart.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kav {

namespace fs = std::filesystem;

// $XDG_STATE_HOME/kavelto/backups, or $HOME/.local/state/kavelto/backups
// when XDG_STATE_HOME is unset or not an absolute path. BackupError when
// neither says where.
fs::path defaultBackupDirectory();

// "VORUR-1a2b3c4d": the data root's name and a digest of its full path.
std::string backupStem(const fs::path& dataRoot);

// The name of a backup made at `when`, without the suffix; `what` (may be
// empty) is the account and the action.
std::string backupBaseName(const fs::path& dataRoot, std::chrono::system_clock::time_point when,
                           std::string_view what = {});

// Creates the directory (private to the user) when missing; BackupError
// when it cannot be made, or when it lies inside the data root.
void prepareBackupDirectory(const fs::path& directory, const fs::path& dataRoot);

// The whole data root as a new archive in `directory`; its path.
fs::path backupDataRoot(const fs::path& directory, const fs::path& dataRoot, std::vector<std::string>* skipped = nullptr);

// The entries `names` of the data root (the registry and one account
// directory), before `what` ("ACNT3-void", "ACNT3-erase-S5") changes
// them; the archive's path. BackupError on failure.
fs::path backupBefore(const fs::path& directory, const fs::path& dataRoot, const std::vector<std::string>& names,
                      std::string_view what);

// Removes all but the newest `keep` whole-data-root backups of `dataRoot`
// in `directory`; the backups of an account are left alone. Returns what
// was removed.
std::vector<fs::path> pruneBackups(const fs::path& directory, const fs::path& dataRoot, long keep);

}  // namespace kav
