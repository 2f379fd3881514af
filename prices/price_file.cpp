// Reading a price file with libcsv, a line at a time so that every record
// and every fault has its line number.
#include "prices/price_file.h"

#include <csv.h>

#include <algorithm>
#include <cctype>

namespace kav {

namespace {

// Turns the bytes of a price file into rows and a list of problems, both with line numbers. The
// bytes go to libcsv one line at a time, with the line counter raised before each, so its
// callbacks can tell where a record began. The first record is then checked as the header row, and
// the fields of later records are matched to its columns by position. Problems are collected
// rather than thrown, so one reading can report several.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What libcsv hands over: the records with the line each begins on.
struct CsvRecords {
  struct Record {
    long line = 0;
    std::vector<std::string> fields;
  };
  std::vector<Record> records;
  Record current;
  long line = 0;  // the line being parsed

  static void endField(void* data, std::size_t length, void* self) {
    auto& r = *static_cast<CsvRecords*>(self);
    std::string field(static_cast<const char*>(data), length);
    // A quoted first field may run over several lines; the record began
    // where it did.
    if (r.current.fields.empty()) r.current.line = r.line - std::count(field.begin(), field.end(), '\n');
    r.current.fields.push_back(std::move(field));
  }
  static void endRecord(int, void* self) {
    auto& r = *static_cast<CsvRecords*>(self);
    if (!r.current.fields.empty()) r.records.push_back(std::move(r.current));
    // A moved-from record has no dependable contents, and endField needs an empty field list to
    // recognise the first field of the next record.
    r.current = {};
  }
};

// A parser for one file, strict about quotes: a stray quote is a fault,
// not part of a field.
class CsvParser {
 public:
  CsvParser() { csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI); }
  ~CsvParser() { csv_free(&parser_); }
  // The parser owns a buffer that the destructor frees, so a copy would free it twice.
  CsvParser(const CsvParser&) = delete;
  CsvParser& operator=(const CsvParser&) = delete;

  // False at a fault.
  bool parse(std::string_view bytes, CsvRecords& out) {
    // libcsv returns how many bytes it processed; fewer than it was given means it stopped at a
    // fault.
    return csv_parse(&parser_, bytes.data(), bytes.size(), CsvRecords::endField, CsvRecords::endRecord, &out) ==
           bytes.size();
  }
  // Needed even after the last line has parsed: it delivers a final record that has no line break
  // after it, and in strict mode it fails when a quote is still open.
  bool finish(CsvRecords& out) {
    return csv_fini(&parser_, CsvRecords::endField, CsvRecords::endRecord, &out) == 0 &&
           csv_error(&parser_) == CSV_SUCCESS;
  }
  std::string error() { return csv_strerror(csv_error(&parser_)); }

 private:
  csv_parser parser_{};
};

struct ParsedCsv {
  std::vector<CsvRecords::Record> records;
  std::optional<PriceProblem> fault;  // the file stops being CSV here
};

ParsedCsv parseCsv(std::string_view bytes) {
  // Left in place, the mark would become part of the first column's name, which would then match
  // no known column.
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  CsvParser parser;
  CsvRecords out;
  ParsedCsv parsed;
  while (!bytes.empty()) {
    ++out.line;
    const std::size_t end = bytes.find('\n');
    // The piece keeps its line break, because that is what ends a record for libcsv. The last line
    // may have none.
    const std::string_view line = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
    bytes.remove_prefix(line.size());
    if (!parser.parse(line, out)) {
      parsed.fault = PriceProblem{out.line,
                                  "this is not CSV: a quote must open and close a whole field, and a "
                                  "quote inside a quoted field is doubled (" +
                                      parser.error() + ")"};
      // The records completed before the fault are kept, so their own problems can be reported
      // along with it.
      parsed.records = std::move(out.records);
      return parsed;
    }
  }
  if (!parser.finish(out)) parsed.fault = PriceProblem{out.line, "the file ends inside a quoted field"};
  parsed.records = std::move(out.records);
  return parsed;
}

std::optional<PriceColumn> columnNamed(std::string_view name) {
  const std::string lower = [&] {
    std::string s(name);
    // The unsigned char matters: tolower is undefined for the negative values that bytes above 127
    // can have as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  }();
  const auto found = std::find(kPriceColumnNames.begin(), kPriceColumnNames.end(), lower);
  if (found == kPriceColumnNames.end()) return std::nullopt;
  // The position in the list is the enum value, so kPriceColumnNames must keep the order of
  // PriceColumn.
  return static_cast<PriceColumn>(found - kPriceColumnNames.begin());
}

std::string columnList() {
  std::string list;
  for (std::string_view name : kPriceColumnNames) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

}  // namespace

PriceFile readPriceFile(std::string_view bytes) {
  PriceFile file;
  ParsedCsv csv = parseCsv(bytes);
  if (csv.fault) file.problems.push_back(*csv.fault);
  if (csv.records.empty()) {
    if (!csv.fault) file.problems.push_back({1, "the file is empty: it needs a header row naming its columns"});
    return file;
  }

  const CsvRecords::Record& header = csv.records.front();
  std::vector<std::optional<PriceColumn>> columns;
  bool names = false, headerRight = true;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const std::string& name = header.fields[i];
    const auto column = columnNamed(name);
    if (!column) {
      file.problems.push_back({header.line, "column " + std::to_string(i + 1) + " is called \"" + name +
                                                "\"; the columns are " + columnList()});
      headerRight = false;
    } else if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
      file.problems.push_back({header.line, "the column " + name + " is there twice"});
      headerRight = false;
    }
    names = names || column == PriceColumn::File || column == PriceColumn::Issue;
    // An unknown column is stored too, as an empty entry, so that later columns keep the same
    // index as their fields.
    columns.push_back(column);
  }
  // Asked only of a header row without other problems, so a misspelt file or issue column is not
  // reported a second time as missing.
  if (headerRight && !names) {
    file.problems.push_back({header.line, "the header row needs a column file or issue to name the investments"});
    headerRight = false;
  }
  // The rows are still read when this is false, so their problems are found in the same run.
  file.usable = headerRight && !csv.fault;

  for (auto record = csv.records.begin() + 1; record != csv.records.end(); ++record) {
    if (std::all_of(record->fields.begin(), record->fields.end(), [](const std::string& f) { return f.empty(); }))
      continue;
    // Only a surplus is refused, since those fields have no column. A shorter row is accepted and
    // its missing cells stay unset, as empty ones do.
    if (record->fields.size() > columns.size()) {
      file.problems.push_back({record->line, "the row has " + std::to_string(record->fields.size()) +
                                                 " fields, the header row names " + std::to_string(columns.size())});
      continue;
    }
    PriceRow row;
    row.line = record->line;
    for (std::size_t i = 0; i < record->fields.size(); ++i)
      if (columns[i] && !record->fields[i].empty()) row[*columns[i]] = record->fields[i];
    file.rows.push_back(std::move(row));
  }
  return file;
}

}  // namespace kav
