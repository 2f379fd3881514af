// Looking an account up in the registry without opening it for writing.
#include "export/account_registry.h"

#include "core/store_record.h"

namespace kav {

ExportedAccount findExportedAccount(const ReadOnlyDirectory& root, int number) {
  const DirectoryEntry store = root.find(store::kFileName);
  if (store.kind == EntryKind::Missing)
    throw ExportError("there are no accounts in " + root.path().string() + " (it has no registry STORE)");
  const std::string account = "account " + std::to_string(number);
  // Only the account's own record has to be whole: a damaged tail of the
  // registry belongs to no account.
  const std::string bytes = root.read(store, "the registry STORE");
  if (number < 1 || number > store::kMaxAccounts ||
      static_cast<std::size_t>(number) * StoreRecord::kLength > bytes.size())
    throw ExportError(account + " does not exist");
  const StoreRecord entry = recordAt<StoreRecord>(bytes, number);
  if (entry.voided()) throw ExportError(account + " is voided");
  const std::string directoryName = accountDirectoryName(number);
  const DirectoryEntry directory = root.find(directoryName);
  const std::string what = "the directory " + directoryName + " of " + account;
  if (directory.kind == EntryKind::Link) throw ExportError(linkRefused(what));
  if (directory.kind != EntryKind::Directory) throw ExportError(what + " is missing");
  return {number, entry.accountName, directory, what};
}

}  // namespace kav
