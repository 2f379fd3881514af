// Writing the CSV rows.
#include "export/csv_export.h"

#include <algorithm>

#include "export/exported_transactions.h"
#include "export/text_of_fields.h"
#include "export/windowed_date.h"

namespace kav {

namespace {

// Turns an account snapshot into CSV in two passes over the same records: the constructor checks
// each one, and write later reads them again and formats them. Text fields go through appendField,
// which quotes where needed, while dates and figures are appended as they are. write builds the
// rows in the output's own text, calls spill after each row and flush at the end. The snapshot is
// held by reference, so it must outlive the export.
constexpr const char* kRowEnd = "\r\n";

void appendField(std::string& out, std::string_view text) {
  // A loop of our own: find_first_of searches the set once per character.
  if (std::none_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    // With the outer quotes, a"b comes out as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string csvField(std::string_view text) {
  std::string out;
  appendField(out, text);
  return out;
}

CsvExport::CsvExport(const AccountSnapshot& snapshot) : snapshot_(snapshot) {
  for (const InvestmentSnapshot& investment : snapshot.investments) {
    TransactionReader reader(investment);
    for (long n = 1; n <= investment.transactionCount(); ++n) reader.check(n);
  }
}

void CsvExport::write(ExportOutput& out) const {
  std::string& text = out.text();
  text += "file,issue,date,kind,units,price,commission,earnings,record";
  text += kRowEnd;
  ExportedTransaction x;
  for (const InvestmentSnapshot& investment : snapshot_.investments) {
    // The file and issue, the same on every row of the investment.
    std::string leading;
    appendField(leading, investment.fileName);
    leading += ',';
    appendField(leading, utf8FieldText(investment.header.issueName));
    leading += ',';
    TransactionReader reader(investment);
    for (long n = 1; n <= investment.transactionCount(); ++n) {
      if (!reader.read(n, x, false)) continue;
      text += leading;
      appendIsoDate(text, x.date);
      text += ',';
      appendField(text, x.kind);
      text += ',';
      x.units.appendTo(text);
      text += ',';
      x.unitPrice.appendTo(text);
      text += ',';
      x.commission.appendTo(text);
      text += ',';
      x.earnings.appendTo(text);
      text += ',';
      // The record's own number, not a count of rows: if record 2 of 3 is skipped, the rows show 1
      // and 3.
      appendWhole(text, n);
      text += kRowEnd;
      out.spill();
    }
  }
  out.flush();
}

std::string csvText(const AccountSnapshot& snapshot) {
  const CsvExport csv(snapshot);
  TextOutput text;
  csv.write(text.output());
  return text.take();
}

}  // namespace kav
