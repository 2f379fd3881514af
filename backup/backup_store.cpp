// Naming, placing and pruning backups.
#include "backup/backup_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <regex>
#include <sys/stat.h>

#include "backup/backup_archive.h"
#include "backup/backup_error.h"
#include "backup/sha256.h"

namespace kav {

namespace {

// Decides where backups are kept and how they are named, has writeBackupArchive write them and
// removes old ones. The file names are the only record: backupStem marks the data root,
// backupBaseName adds the time and an optional action, and pruneBackups finds and orders archives
// by matching that same pattern, so a change to the naming has to be made in both places. The
// helper here brings different spellings of a data root to one path, on which the stem depends.
// Both functions that make a backup call prepareBackupDirectory first, so a directory inside the
// data root is refused before anything is listed or written.
fs::path canonicalRoot(const fs::path& dataRoot) {
  std::error_code ec;
  fs::path root = fs::weakly_canonical(fs::absolute(dataRoot), ec).lexically_normal();
  if (ec) throw BackupError("cannot resolve " + dataRoot.string() + ": " + ec.message(), ec.value());
  // A path with a trailing slash has an empty file name: `/a/VORUR/` becomes `/a/VORUR`, so both
  // spellings give one stem, and the comparison by components in prepareBackupDirectory meets no
  // empty last part.
  if (root.filename().empty()) root = root.parent_path();
  return root;
}

// Puts a backslash before each character with a meaning in a regular expression: `a.b` becomes
// `a\.b` and no longer matches `axb`.
std::string escapedForRegex(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

}  // namespace

fs::path defaultBackupDirectory() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state && fs::path(state).is_absolute()) return fs::path(state) / "kavelto" / "backups";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "state" / "kavelto" / "backups";
  throw BackupError("neither XDG_STATE_HOME nor HOME is set, so there is no place for backups");
}

std::string backupStem(const fs::path& dataRoot) {
  const fs::path root = canonicalRoot(dataRoot);
  std::string name = root.filename().string();
  // Left empty only by the file system's root, as canonicalRoot has already dropped a trailing
  // slash.
  if (name.empty()) name = "root";
  return name + "-" + sha256Hex(root.string()).substr(0, 8);
}

std::string backupBaseName(const fs::path& dataRoot, std::chrono::system_clock::time_point when,
                           std::string_view what) {
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  char stamp[32];
  // Fixed widths with the year first make the order of the text the order in time, which the sort
  // in pruneBackups relies on.
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H%M%SZ", &utc);
  std::string name = backupStem(dataRoot) + "-" + stamp;
  if (!what.empty()) name += "-" + std::string(what);
  return name;
}

void prepareBackupDirectory(const fs::path& directory, const fs::path& dataRoot) {
  const fs::path root = canonicalRoot(dataRoot);
  std::error_code ec;
  const fs::path place = fs::weakly_canonical(fs::absolute(directory), ec).lexically_normal();
  if (ec) throw BackupError("cannot resolve " + directory.string() + ": " + ec.message(), ec.value());
  // Compares whole path components: with the root `/a/VORUR`, both `/a/VORUR` and `/a/VORUR/b` use
  // up the root and are refused, while `/a/VORUR2` differs in its last component and is accepted.
  if (std::mismatch(root.begin(), root.end(), place.begin(), place.end()).first == root.end())
    throw BackupError("the backup directory " + directory.string() + " lies in the data root; backups are kept outside it");
  if (fs::is_directory(directory, ec)) return;
  // Backups hold the user's accounts: the directories made for them are the
  // user's alone.
  const fs::path parent = directory.parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) fs::create_directories(parent, ec);
  // The mode is given at creation, so the directory is never open to others for a moment. EEXIST
  // is no failure when a directory stands there, for instance one made by another program since
  // the check above.
  if (::mkdir(directory.c_str(), 0700) != 0 && (errno != EEXIST || !fs::is_directory(directory, ec))) {
    const int err = errno == EEXIST ? ENOTDIR : errno;  // something else stands there
    throw BackupError("cannot make the backup directory " + directory.string() + ": " + std::strerror(err), err);
  }
}

fs::path backupDataRoot(const fs::path& directory, const fs::path& dataRoot, std::vector<std::string>* skipped) {
  prepareBackupDirectory(directory, dataRoot);
  const MemberList list = dataRootMembers(dataRoot);
  if (skipped) *skipped = list.skipped;
  return writeBackupArchive(dataRoot, list.members, directory,
                            backupBaseName(dataRoot, std::chrono::system_clock::now()));
}

fs::path backupBefore(const fs::path& directory, const fs::path& dataRoot, const std::vector<std::string>& names,
                      std::string_view what) {
  prepareBackupDirectory(directory, dataRoot);
  // A `what` such as ACNT3-void gives a name that the pattern in pruneBackups does not match, so
  // these archives are neither counted nor removed there.
  return writeBackupArchive(dataRoot, membersNamed(dataRoot, names).members, directory,
                            backupBaseName(dataRoot, std::chrono::system_clock::now(), what));
}

std::vector<fs::path> pruneBackups(const fs::path& directory, const fs::path& dataRoot, long keep) {
  // Stem, time, and the number a second backup in the same second gets.
  const std::regex whole("^" + escapedForRegex(backupStem(dataRoot)) +
                         R"(-(\d{4}-\d\d-\d\dT\d{6}Z)(?:-(\d+))?\.tar\.gz$)");
  std::vector<std::pair<std::pair<std::string, long>, fs::path>> found;
  std::error_code ec;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::smatch m;
    if (!std::regex_match(name, m, whole) || !it->is_regular_file(ec)) continue;
    // An archive without a number counts as 1, since the numbers start at -2. Comparing them as
    // numbers puts -10 after -9, where plain file names would put it before -2.
    found.push_back({{m[1].str(), m[2].matched ? std::stol(m[2].str()) : 1}, it->path()});
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> removed;
  // Oldest first: with 23 found and `keep` 20, the indexes 0, 1 and 2 are removed. Written as a
  // sum because found.size() - keep would wrap round to a huge unsigned number when fewer are
  // found than kept.
  for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < found.size(); ++i) {
    if (!fs::remove(found[i].second, ec))
      throw BackupError("cannot remove the old backup " + found[i].second.string() + ": " + ec.message(), ec.value());
    removed.push_back(found[i].second);
  }
  return removed;
}

}  // namespace kav
