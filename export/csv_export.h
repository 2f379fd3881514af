// The account as CSV for a spreadsheet: a header row, then one row per
// transaction that is not deleted, investment by investment in record
// order, with the figures as stored.
#pragma once

#include <string>
#include <string_view>

#include "export/account_snapshot.h"
#include "export/export_output.h"

namespace kav {

// Fields with a comma, a quote or a line break are quoted, quotes
// doubled; rows end in CR LF.
std::string csvField(std::string_view text);

// Checks every record first (ExportError as for TransactionReader), so
// that nothing is written for an account that cannot be exported; then
// writes the rows straight to the output.
class CsvExport {
 public:
  explicit CsvExport(const AccountSnapshot& snapshot);
  void write(ExportOutput& out) const;

 private:
  const AccountSnapshot& snapshot_;
};

std::string csvText(const AccountSnapshot& snapshot);

}  // namespace kav
