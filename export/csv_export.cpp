// Writing the CSV rows.
#include "export/csv_export.h"

#include <initializer_list>

#include "export/exported_transactions.h"
#include "export/text_of_fields.h"

namespace kav {

namespace {

constexpr const char* kRowEnd = "\r\n";

void writeRow(std::string& out, std::initializer_list<std::string> fields) {
  bool first = true;
  for (const std::string& field : fields) {
    if (!first) out += ',';
    out += csvField(field);
    first = false;
  }
  out += kRowEnd;
}

}  // namespace

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string csvText(const AccountSnapshot& snapshot) {
  std::string out;
  writeRow(out, {"file", "issue", "date", "kind", "units", "price", "commission", "earnings", "record"});
  for (const InvestmentSnapshot& investment : snapshot.investments) {
    const std::string issue = utf8FieldText(investment.header.issueName);
    for (const ExportedTransaction& t : exportedTransactions(investment))
      writeRow(out, {investment.fileName, issue, t.isoDate, t.kind, t.units.text(), t.unitPrice.text(),
                     t.commission.text(), t.earnings.text(), std::to_string(t.record)});
  }
  return out;
}

}  // namespace kav
