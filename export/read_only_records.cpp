// Finding and reading files without creating or changing any.
#include "export/read_only_records.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kav {

std::optional<fs::path> existingFile(const fs::path& dir, std::string_view name) {
  const fs::path path = resolveFileName(dir, name);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

std::string readFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ExportError("cannot read " + path.string() + ": " + std::strerror(errno));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) throw ExportError("cannot read " + path.string());
  return bytes.str();
}

}  // namespace kav
