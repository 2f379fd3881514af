// Finding an account in the registry "STORE" for the export, which reads
// the registry through its layout without opening it for writing.
#pragma once

#include <string>
#include <string_view>

#include "foundation/file_system.h"

namespace kav {

struct ExportedAccount {
  int number = 0;
  std::string name;        // as stored
  fs::path directory;      // the account directory, which exists
};

// Account `number` of the registry in `dataRoot`, with its directory.
// ExportError when the data root, the registry, the account or its
// directory is missing, or the account is voided.
ExportedAccount findExportedAccount(const fs::path& dataRoot, int number);

}  // namespace kav
