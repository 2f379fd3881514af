// Archives made member by member, for the verification and restore tests:
// a sound one, and ones that are wrong in exactly one way.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <string>
#include <vector>

#include "backup/sha256.h"
#include "tests/support/scenario.h"

namespace kav::testing {

struct RawMember {
  std::string name;
  std::string bytes;
  unsigned type = AE_IFREG;  // AE_IFDIR, AE_IFLNK
};

inline void writeRawArchive(const fs::path& path, const std::vector<RawMember>& members) {
  archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_pax_restricted(a);
  archive_write_open_filename(a, path.c_str());
  for (const RawMember& m : members) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, m.name.c_str());
    archive_entry_set_filetype(e, m.type);
    archive_entry_set_perm(e, 0644);
    if (m.type == AE_IFLNK) archive_entry_set_symlink(e, m.bytes.c_str());
    if (m.type == AE_IFREG) archive_entry_set_size(e, static_cast<la_int64_t>(m.bytes.size()));
    archive_write_header(a, e);
    if (m.type == AE_IFREG) archive_write_data(a, m.bytes.data(), m.bytes.size());
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
}

inline std::string manifestLine(const std::string& bytes, const std::string& name) {
  return sha256Hex(bytes) + "  " + name + "\n";
}

}  // namespace kav::testing
