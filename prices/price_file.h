// The price file of `kavelto prices`: CSV as RFC 4180 has it (a header row,
// quoted fields, CR LF or LF line ends, a UTF-8 byte-order mark allowed),
// read into rows of named cells. It says nothing yet about the account:
// which investment a row names and whether its figures fit is the plan's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kav {

// The columns a price file may have, by their names in the header row.
enum class PriceColumn { File, Issue, Price, Appreciation, Mortgage, Purchase };
inline constexpr std::array<std::string_view, 6> kPriceColumnNames = {"file",         "issue",    "price",
                                                                      "appreciation", "mortgage", "purchase"};

// One row of figures: its cells by column, UTF-8 as in the file. A cell
// that is empty, or of a column the file lacks, is nothing.
struct PriceRow {
  long line = 0;  // the line the row begins on
  std::array<std::optional<std::string>, kPriceColumnNames.size()> cells;

  const std::optional<std::string>& operator[](PriceColumn c) const { return cells[static_cast<std::size_t>(c)]; }
  std::optional<std::string>& operator[](PriceColumn c) { return cells[static_cast<std::size_t>(c)]; }
};

// Something wrong with the file, told as `FILE:LINE: message`.
struct PriceProblem {
  long line = 0;
  std::string message;
};

struct PriceFile {
  std::vector<PriceRow> rows;  // in file order; rows of empty cells left out
  std::vector<PriceProblem> problems;
  bool usable = false;  // the header row names the columns; the rows can be checked
};

// Reads the bytes of a price file. Column names are compared without case
// and must be among kPriceColumnNames, each once; a row may end early (its
// last cells empty) but may not hold more cells than the header row.
PriceFile readPriceFile(std::string_view bytes);

}  // namespace kav
