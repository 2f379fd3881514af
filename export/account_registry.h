// Finding an account in the registry "STORE" for the export, which reads
// the registry through its layout without opening it for writing.
#pragma once

#include <string>

#include "export/read_only_records.h"

namespace kav {

struct ExportedAccount {
  int number = 0;
  std::string name;          // as stored
  DirectoryEntry directory;  // the account directory's entry in the data root
  std::string what;          // the directory in messages: "the directory ACNT1 of account 1"
};

// Account `number` of the registry in `root`. ExportError when the
// registry or the account is missing, the account is voided, or its
// directory is missing or a link.
ExportedAccount findExportedAccount(const ReadOnlyDirectory& root, int number);

}  // namespace kav
