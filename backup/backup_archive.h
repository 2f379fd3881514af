// A backup archive: a gzip-compressed tar (written and read by libarchive)
// holding the files of a data root under "data/", and the manifest
// "SHA256SUMS" with the SHA-256 of each, in the form `sha256sum -c` reads.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kav {

namespace fs = std::filesystem;

namespace backup_layout {
inline constexpr std::string_view kDataFolder = "data";
inline constexpr std::string_view kManifestName = "SHA256SUMS";
inline constexpr std::string_view kSuffix = ".tar.gz";
}  // namespace backup_layout

// A path below the data root, '/'-separated.
struct ArchiveMember {
  std::string path;
  bool directory = false;
};

struct MemberList {
  std::vector<ArchiveMember> members;  // parents before what they hold
  std::vector<std::string> skipped;    // links and special files, never followed
};

// Every directory and regular file below the data root.
MemberList dataRootMembers(const fs::path& dataRoot);
// The files and directories (with everything in them) of the data root
// named `names`, found whatever their case; a missing one is left out.
MemberList membersNamed(const fs::path& dataRoot, const std::vector<std::string>& names);

// Writes the members as a new archive `directory`/`baseName`.tar.gz, or
// baseName-2, -3 ... when that name is taken; an archive is never
// replaced. The archive is on the disk when this returns; a failure leaves
// none behind and throws BackupError.
fs::path writeBackupArchive(const fs::path& dataRoot, const std::vector<ArchiveMember>& members,
                            const fs::path& directory, std::string_view baseName);

struct Verification {
  std::vector<std::string> problems;  // one line each; none when the archive is sound
  int files = 0;                      // data files that match the manifest
};

// Every member against the manifest: each file listed with its digest,
// each listed file present once, nothing but files and directories under
// "data/" with plain relative names.
Verification verifyBackupArchive(const fs::path& archive);

// Restores the data files into `target`, an empty directory; the archive
// is verified first and nothing is written when it is not sound. Returns
// the number of files written; throws BackupError.
int restoreBackupArchive(const fs::path& archive, const fs::path& target);

}  // namespace kav
