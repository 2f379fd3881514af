// Looking an account up in the registry without opening it for writing.
#include "export/account_registry.h"

#include "core/store_record.h"
#include "export/read_only_records.h"

namespace kav {

ExportedAccount findExportedAccount(const fs::path& dataRoot, int number) {
  std::error_code ec;
  if (!fs::is_directory(dataRoot, ec)) throw ExportError("the data root " + dataRoot.string() + " does not exist");
  const auto store = existingFile(dataRoot, store::kFileName);
  if (!store) throw ExportError("there are no accounts in " + dataRoot.string() + " (it has no registry STORE)");
  const std::string account = "account " + std::to_string(number);
  // Only the account's own record has to be whole: a damaged tail of the
  // registry belongs to no account.
  const std::string bytes = readFileBytes(*store);
  if (number < 1 || number > store::kMaxAccounts ||
      static_cast<std::size_t>(number) * StoreRecord::kLength > bytes.size())
    throw ExportError(account + " does not exist");
  const StoreRecord entry = recordAt<StoreRecord>(bytes, number);
  if (entry.voided()) throw ExportError(account + " is voided");
  const std::string directoryName = accountDirectoryName(number);
  const fs::path directory = resolveFileName(dataRoot, directoryName);
  if (!fs::is_directory(directory, ec))
    throw ExportError("the directory " + directoryName + " of " + account + " is missing");
  return {number, entry.accountName, directory};
}

}  // namespace kav
