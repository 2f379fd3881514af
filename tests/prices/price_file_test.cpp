// Reading price files: CSV as RFC 4180 has it, with the line each row and
// each fault is on, and the header row's column names.
#include "prices/price_file.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

using Cells = std::vector<std::pair<PriceColumn, std::string>>;

// What one data row should read as. A column left out of the cells is expected to be empty, so a
// case lists just the cells that hold something.
struct ExpectedRow {
  // Counted from 1 with the header row included, so the first row under a header of one line is on
  // 2.
  long line;
  // Keyed by column and not by position, since the header may name the columns in any order.
  Cells cells;
};

// The row count is asserted first because the loop indexes the rows read by the expected count;
// with fewer rows it would run past their end. A failed ASSERT leaves this helper but not the test
// that called it.
void expectRows(const PriceFile& file, const std::vector<ExpectedRow>& expected) {
  ASSERT_EQ(file.rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(file.rows[i].line, expected[i].line);
    PriceRow want;
    for (const auto& [column, text] : expected[i].cells) want[column] = text;
    // Goes over every column, not just the expected cells. A value put in the wrong column
    // therefore fails twice: where it is missing and where it landed.
    for (std::size_t c = 0; c < kPriceColumnNames.size(); ++c)
      EXPECT_EQ(file.rows[i].cells[c], want.cells[c]) << kPriceColumnNames[c];
  }
}

// Each case must be usable and free of problems, and its rows must carry the right lines. Lines
// that give no row still count: with the header on 1, an empty line on 2, S1 on 3, a lone comma on
// 4 and CR LF on 5, B1 is on 6.
TEST(PriceFile, ReadsTheRowsOfRfc4180) {
  using enum PriceColumn;
  const struct {
    const char* what;
    std::string bytes;
    std::vector<ExpectedRow> rows;
  } kCases[] = {
      {"LF line ends",
       "file,price\nS1,12.5\nB2,980\n",
       {{2, {{File, "S1"}, {Price, "12.5"}}}, {3, {{File, "B2"}, {Price, "980"}}}}},
      {"CR LF line ends, no end at the last line",
       "file,price\r\nS1,12.5\r\nB2,980",
       {{2, {{File, "S1"}, {Price, "12.5"}}}, {3, {{File, "B2"}, {Price, "980"}}}}},
      {"a byte-order mark before the header",
       "\xEF\xBB\xBF"
       "file,price\nS1,1\n",
       {{2, {{File, "S1"}, {Price, "1"}}}}},
      {"column names without case, in any order", "PRICE,Issue\n7,ACME\n", {{2, {{Price, "7"}, {Issue, "ACME"}}}}},
      {"quoted fields keep commas, doubled quotes and their blanks",
       "issue,price\n\"ACME, INC.\",\" 7 \"\n\"THE \"\"BIG\"\" ONE\",8\n",
       {{2, {{Issue, "ACME, INC."}, {Price, " 7 "}}}, {3, {{Issue, "THE \"BIG\" ONE"}, {Price, "8"}}}}},
      {"a quoted field over two lines: the row begins on the first",
       "issue,price\n\"TWO\nLINES\",3\nS1X,4\n",
       {{2, {{Issue, "TWO\nLINES"}, {Price, "3"}}}, {4, {{Issue, "S1X"}, {Price, "4"}}}}},
      {"blanks around unquoted fields go", "file , price\n  S1 ,  12 \n", {{2, {{File, "S1"}, {Price, "12"}}}}},
      {"empty lines and rows of empty cells are no rows",
       "file,price\n\nS1,1\n,\n\r\nB1,2\n",
       {{3, {{File, "S1"}, {Price, "1"}}}, {6, {{File, "B1"}, {Price, "2"}}}}},
      {"empty cells and missing last cells are nothing",
       "file,issue,price,appreciation\nD1\nP1,,,10\n",
       {{2, {{File, "D1"}}}, {3, {{File, "P1"}, {Appreciation, "10"}}}}},
      {"a header alone", "file,price\n", {}},
      {"every column",
       "file,issue,price,appreciation,mortgage,purchase\nP1,HOUSE,,5,1,90000\n",
       {{2, {{File, "P1"}, {Issue, "HOUSE"}, {Appreciation, "5"}, {Mortgage, "1"}, {Purchase, "90000"}}}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const PriceFile file = readPriceFile(c.bytes);
    EXPECT_TRUE(file.usable);
    // The message is built only if the check fails, and then there is a first problem to quote.
    EXPECT_TRUE(file.problems.empty()) << file.problems.front().message;
    expectRows(file, c.rows);
  }
}

TEST(PriceFile, FaultsAreToldWithTheirLine) {
  const struct {
    const char* what;
    std::string bytes;
    bool usable;
    // The line of each problem and its full text, in the order they are reported.
    std::vector<std::pair<long, std::string>> problems;
  } kCases[] = {
      {"an empty file", "", false, {{1, "the file is empty: it needs a header row naming its columns"}}},
      {"a byte-order mark alone",
       "\xEF\xBB\xBF",
       false,
       {{1, "the file is empty: it needs a header row naming its columns"}}},
      {"an unknown column",
       "file,prize\nS1,3\n",
       false,
       {{1, "column 2 is called \"prize\"; the columns are file, issue, price, appreciation, mortgage, purchase"}}},
      {"a column twice", "file,price,Price\n", false, {{1, "the column Price is there twice"}}},
      {"a column without a name",
       "file,,price\n",
       false,
       {{1, "column 2 is called \"\"; the columns are file, issue, price, appreciation, mortgage, purchase"}}},
      {"nothing to name the investments",
       "price,appreciation\n1,2\n",
       false,
       {{1, "the header row needs a column file or issue to name the investments"}}},
      {"a row longer than the header",
       "file,price\nS1,1\nS2,1,2\nS3,4\n",
       true,
       {{3, "the row has 3 fields, the header row names 2"}}},
      {"a stray quote inside a field",
       "file,price\nS1,1\nS\"2,1\n",
       false,
       {{3,
         "this is not CSV: a quote must open and close a whole field, and a quote inside a quoted field is "
         "doubled (error parsing data while strict checking enabled)"}}},
      {"text after a closing quote",
       "issue,price\n\"ACME\"X,1\n",
       false,
       {{2,
         "this is not CSV: a quote must open and close a whole field, and a quote inside a quoted field is "
         "doubled (error parsing data while strict checking enabled)"}}},
      {"a quote never closed",
       "issue,price\nS1,1\n\"ACME,1\nS2,2\n",
       false,
       {{4, "the file ends inside a quoted field"}}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const PriceFile file = readPriceFile(c.bytes);
    EXPECT_EQ(file.usable, c.usable);
    // Asserted, not expected, because the loop below indexes the reported problems by the expected
    // count.
    ASSERT_EQ(file.problems.size(), c.problems.size());
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
      EXPECT_EQ(file.problems[i].line, c.problems[i].first);
      EXPECT_EQ(file.problems[i].message, c.problems[i].second);
    }
  }
}

}  // namespace
}  // namespace kav
