// The account registry "STORE" as the export reads it. The registry's
// format belongs to the shell, above this library, so its layout is
// declared here once more for reading only; a test holds the two equal.
#pragma once

#include <string>
#include <string_view>

#include "foundation/file_system.h"
#include "foundation/record_file.h"

namespace kav {

namespace registry_reading {
inline constexpr std::string_view kFileName = "STORE";
inline constexpr int kLength = 32;
inline constexpr Field accountName{0, 29, FieldEncoding::Text};
inline constexpr Field accountNumberField{29, 3, FieldEncoding::Int16};
static_assert(fieldsFit(kLength, {accountName, accountNumberField}));
inline constexpr int kMaxAccounts = 999;
inline constexpr char kVoidMark = '!';
}  // namespace registry_reading

struct RegistryEntry {
  static constexpr int kLength = registry_reading::kLength;
  std::string accountName;  // 29 bytes as stored
  int accountNumber = 0;

  static RegistryEntry fromBuffer(const RecordBuffer& buffer);
  bool voided() const { return !accountName.empty() && accountName.front() == registry_reading::kVoidMark; }
};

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
