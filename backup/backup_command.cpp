// Options and runs of `kavelto backup` and `kavelto restore`.
#include "backup/backup_command.h"


#include "backup/backup_archive.h"
#include "backup/backup_error.h"
#include "backup/backup_store.h"
#include "foundation/command_words.h"
#include "foundation/file_system.h"

namespace kav {

namespace {

// Parses the words after `kavelto backup` and `kavelto restore`, carries out the request and turns
// its outcome into an exit status. Both commands run as a lambda inside guarded, so parsing and
// work report trouble by throwing: UsageError for a wrong command line, BackupError for what
// stopped the work. A backup locks the data root, writes the new archive and only then prunes old
// ones. A restore checks the archive before it touches the target, then locks the target and makes
// sure that it is empty before files are written.
constexpr long kDefaultKeep = 20;

// Runs `body`, mapping its failures to the exit statuses.
template <class Body>
int guarded(const char* command, std::ostream& err, Body&& body) {
  // BackupError is a std::runtime_error, so its handler has to stand before the one for
  // std::exception; the other way round a missing archive would end with status 2 instead of 1.
  try {
    return body();
  } catch (const UsageError& e) {
    err << command << ": " << e.what() << "; try " << command << " --help\n";
    return 1;
  } catch (const BackupError& e) {
    err << command << ": " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << command << ": unexpected failure: " << e.what() << "\n";
    return 2;
  }
}

// The lock call gives back a message when it fails and nothing when it succeeds; thrown as
// BackupError, the message reaches the user through guarded with status 1.
void takeLock(const TakeDataRootLock& lock, const fs::path& dir) {
  if (const auto failure = lock(dir)) throw BackupError(*failure);
}

int verify(const fs::path& archive, std::ostream& out) {
  const Verification v = verifyBackupArchive(archive);
  for (const std::string& problem : v.problems) out << archive.string() << ": " << problem << "\n";
  // Returns the status itself instead of throwing, so guarded adds no line of its own on `err`.
  if (!v.problems.empty()) return 1;
  out << archive.string() << ": " << v.files << " files match the manifest\n";
  return 0;
}

}  // namespace

std::string backupUsageText() {
  // The default of 20 is plain text here and has to change together with kDefaultKeep.
  return "Usage: kavelto backup [--data-root DIR] [--to DIR] [--keep N]\n"
         "       kavelto backup --verify ARCHIVE\n"
         "Writes the whole data root as one dated archive (a compressed tar with a\n"
         "SHA-256 manifest) outside it, and keeps the newest N of its backups; or\n"
         "checks every file of an archive against its manifest.\n\n"
         "Options:\n"
         "  --data-root DIR   data directory (default $HOME/VORUR)\n"
         "  --to DIR          where the archives are kept (default\n"
         "                    $XDG_STATE_HOME/kavelto/backups, ~/.local/state/kavelto/backups)\n"
         "  --keep N          how many backups of this data root to keep (default 20)\n"
         "  --verify ARCHIVE  check ARCHIVE; nothing is written\n"
         "  --help            show this text\n";
}

std::string restoreUsageText() {
  return "Usage: kavelto restore ARCHIVE --to DIR\n"
         "Checks ARCHIVE against its manifest and restores its files into DIR, a new\n"
         "or empty directory; never over a data root.\n\n"
         "Options:\n"
         "  --to DIR   the directory to restore into (made when missing)\n"
         "  --help     show this text\n";
}

int runBackupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const TakeDataRootLock& lock) {
  return guarded("kavelto backup", err, [&]() -> int {
    CommandWords words(args);
    fs::path dataRoot = defaultDataRoot();
    std::optional<fs::path> to, verifyArchive;
    long keep = kDefaultKeep;
    // dataRoot and keep hold their defaults from the start, so their values cannot tell whether
    // the option was given; the --verify check below needs these flags. `to` is an optional and
    // tells by itself.
    bool rootGiven = false, keepGiven = false;
    while (!words.done()) {
      const std::string word = words.next();
      if (word == "--help" || word == "-h") {
        out << backupUsageText();
        return 0;
      }
      // An option given twice keeps its last value: `--keep 5 --keep 8` keeps 8.
      if (word == "--data-root") dataRoot = words.value(), rootGiven = true;
      else if (word == "--to") to = words.value();
      else if (word == "--keep") keep = words.number(1, 100000), keepGiven = true;
      else if (word == "--verify") verifyArchive = words.value();
      else throw UsageError("unknown option: " + word);
    }
    if (verifyArchive) {
      if (to || rootGiven || keepGiven) throw UsageError("--verify takes no other option");
      return verify(*verifyArchive, out);
    }
    std::error_code ec;
    // Fails for a missing path and resolves links, so a data root reached through a symbolic link
    // is locked, archived and pruned under its real path.
    const fs::path root = fs::canonical(dataRoot, ec);
    if (ec || !fs::is_directory(root)) throw BackupError("the data root " + dataRoot.string() + " does not exist");
    const fs::path directory = to ? fs::absolute(*to) : defaultBackupDirectory();
    takeLock(lock, root);
    std::vector<std::string> skipped;
    const fs::path archive = backupDataRoot(directory, root, &skipped);
    for (const std::string& s : skipped) err << "kavelto backup: left out " << s << "\n";
    // Comes after the write: when writing throws, no old backup has been removed.
    pruneBackups(directory, root, keep);
    out << archive.string() << "\n";
    return 0;
  });
}

int runRestoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const TakeDataRootLock& lock) {
  return guarded("kavelto restore", err, [&]() -> int {
    CommandWords words(args);
    std::optional<fs::path> archive, to;
    while (!words.done()) {
      const std::string word = words.next();
      if (word == "--help" || word == "-h") {
        out << restoreUsageText();
        return 0;
      }
      if (word == "--to") to = words.value();
      else if (word.rfind("-", 0) == 0) throw UsageError("unknown option: " + word);
      else if (archive) throw UsageError("one archive at a time");
      else archive = word;
    }
    if (!archive) throw UsageError("the archive to restore is needed");
    if (!to) throw UsageError("--to DIR is needed: the new or empty directory to restore into");
    std::error_code ec;
    if (!fs::is_regular_file(*archive, ec)) throw BackupError("there is no archive " + archive->string());
    const Verification v = verifyBackupArchive(*archive);
    if (!v.problems.empty()) {
      // The problems are printed one by one before the throw, since the exception carries only the
      // closing line.
      for (const std::string& problem : v.problems) err << archive->string() << ": " << problem << "\n";
      throw BackupError("nothing was restored: " + archive->string() + " does not match its manifest");
    }
    const fs::path target = fs::absolute(*to);
    // Looks at the path itself without following a link, so a symbolic link is refused as the
    // target even when it leads to a directory.
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::exists(status) && !fs::is_directory(status))
      throw BackupError(to->string() + " is not a directory");
    if (!fs::exists(status) && !fs::create_directories(target, ec))
      throw BackupError("cannot make " + to->string() + ": " + ec.message(), ec.value());
    // Locked before it is looked at, so no program starts on it meanwhile.
    takeLock(lock, target);
    // Also false when the directory cannot be read, so such a target is refused too.
    if (!fs::is_empty(target, ec))
      throw BackupError(to->string() + " is not empty; restore into a new or empty directory, never over a data root");
    const int files = restoreBackupArchive(*archive, target);
    out << "restored " << files << " files into " << target.string() << "\n";
    return 0;
  });
}

}  // namespace kav
