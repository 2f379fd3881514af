// The printed investment report: layout (golden), page breaks, the paper
// advance and the hand-over from the screen report.
#include "investments/printed_investment_report.h"

#include <gtest/gtest.h>

#include "records/format_using.h"
#include "tests/investments/report_fixture.h"

namespace kav {
namespace {

using namespace testing;

const std::vector<TransactionRecord> kStock = {{"01/02/83", "100", "10", "5", ""},
                                               {"02/02/83", "-50", "12", "5", ""},
                                               {"03/02/83", "", "", "", "20"}};
const std::vector<TransactionRecord> kFixed = {{"01/02/83", "1000", "1", "10", ""},
                                               {"02/02/83", "", "", "", "50"},
                                               {"03/02/83", "-1000", "1", "5", ""}};

std::string asText(const std::string& printer) {
  std::string text;
  for (const auto& line : printedLines(printer)) text += line + "\n";
  return text;
}

// `count` purchases dated 01/01/83, with the deletion mark at `deletedAt`.
std::vector<TransactionRecord> purchases(int count, int deletedAt = 0) {
  std::vector<TransactionRecord> records;
  for (int n = 1; n <= count; ++n)
    records.push_back(n == deletedAt ? TransactionRecord::deletionMark()
                                     : TransactionRecord{"01/01/83", "1", "1", "", ""});
  return records;
}

int trailingBlankLines(const std::vector<std::string>& lines) {
  int blank = 0;
  for (auto it = lines.rbegin(); it != lines.rend() && it->empty(); ++it) ++blank;
  return blank;
}

TEST(PrintedInvestmentReport, StockGolden) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writeInvestment(root, "S1", testHeader(), kStock);
  auto run = runReport(root, "S1\n11\n2", '5');
  EXPECT_EQ(run.place, Place::MasterMenu);
  // Unlike the screen report, the question and its issue line start at column 1.
  const std::string question = screenWith(run.result, "WHAT IS THE PRESENT MARKET PRICE?");
  EXPECT_FALSE(lineStarting(question, "YOU ARE DEALING WITH -- ACME TOOL CO.").empty()) << question;
  EXPECT_FALSE(lineStarting(question, "WHAT IS THE PRESENT MARKET PRICE?").empty()) << question;
  // Only the questions and the paper advance reach the screen.
  EXPECT_FALSE(run.result.anyScreenContains("REC."));
  expectGolden("printed_stock_report", asText(run.result.printer));
}

TEST(PrintedInvestmentReport, SoldOutPositionHasNoBreakEven) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writeInvestment(root, "S1", testHeader(), {{"01/02/83", "100", "10", "5", ""}, {"02/02/83", "-100", "12", "5", ""}});
  auto run = runReport(root, "S1\n11\n2", '5');
  const auto lines = printedLines(run.result.printer);
  // 8 lines of header and headings, 2 rows, 6 of totals and valuation.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(run.result.printer.find("BREAK EVEN"), std::string::npos);
  // The gain after commission keeps its column on a line of its own:
  // 0 - (1000 - 1200) - 10.
  EXPECT_EQ(lines[14], std::string(51, ' ') + "GAIN(-LOSS)AFTER COMM.-" + std::string(5, ' ') + "     190.00");
  EXPECT_EQ(cut(lines[15], 52, 23), "GAIN(-LOSS)AFTER INCOME");
}

TEST(PrintedInvestmentReport, FixedGolden) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writeInvestment(root, "D1", testHeader(), kFixed);
  auto run = runReport(root, "D1\n2", '5');
  EXPECT_FALSE(run.result.anyScreenContains("APPRECIATION %"));
  expectGolden("printed_fixed_report", asText(run.result.printer));
}

TEST(PrintedInvestmentReport, AppreciableAsksWithItsOwnWording) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writeInvestment(root, "P1", testHeader(), {{"01/02/83", "500", "1", "5", ""}});
  auto run = runReport(root, "P1\n10\n1\n900\n2", '5');
  EXPECT_TRUE(run.result.anyScreenContains("IF THIS IS MORTGAGED REAL PROPERTY PRESS 1: OTHERWISE PRESS ENTER?"));
  const auto lines = printedLines(run.result.printer);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(cut(lines[lines.size() - 3], 74, 10), "    590.00");
  EXPECT_EQ(cut(lines[lines.size() - 1], 4, 37), "THE ESTIMATED APPRECIATION IS   10.0%");
}

TEST(PrintedInvestmentReport, PaperAdvance) {
  const struct {
    const char* keys;
    int blankLines;
    int bells;
  } cases[] = {{"1", 42, 0}, {"2", 0, 0}, {"x2", 0, 1}, {"91", 42, 1}};
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    writeInvestment(root, "S1", testHeader(), purchases(10));
    auto run = runReport(root, "S1\n1\n" + std::string(c.keys), '5');
    EXPECT_EQ(run.place, Place::MasterMenu) << c.keys;
    EXPECT_EQ(run.result.bells, c.bells) << c.keys;
    EXPECT_EQ(run.result.anyScreenContains("ERROR"), c.bells > 0) << c.keys;
    const auto lines = printedLines(run.result.printer);
    EXPECT_EQ(trailingBlankLines(lines), c.blankLines) << c.keys;
    // 8 lines of header and headings, 10 rows, 6 of totals and valuation.
    EXPECT_EQ(lines.size(), std::size_t(8 + 10 + 6 + c.blankLines)) << c.keys;
    EXPECT_EQ(cut(lines[8 + 10 + 5], 52, 23), "GAIN(-LOSS)AFTER INCOME");
  }
  EXPECT_EQ(paperAdvanceLines(51), 2);
  EXPECT_EQ(paperAdvanceLines(52), 0);
  EXPECT_EQ(paperAdvanceLines(60), 0);
}

TEST(PrintedInvestmentReport, PageBreaks) {
  const struct {
    int records, deletedAt;
    int lastRowOnPage1, firstRowOnPage2;  // record numbers around the first break
  } cases[] = {{50, 0, 44, 45}, {50, 20, 45, 46}, {95, 0, 44, 45},
               // Deleted right at the break: one break only, page 2 starts with 46.
               {50, 45, 44, 46}};
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    writeInvestment(root, "S1", testHeader(), purchases(c.records, c.deletedAt));
    auto run = runReport(root, "S1\n1\n2", '5');
    const auto lines = printedLines(run.result.printer);
    const std::string tag = std::to_string(c.records) + "/" + std::to_string(c.deletedAt);
    ASSERT_GT(lines.size(), 80u) << tag;
    // Page 1: 8 lines, 44 rows; then 14 blank lines and the page header.
    EXPECT_EQ(cut(lines[51], 1, 3), formatUsing("###", c.lastRowOnPage1)) << tag;
    for (int i = 52; i < 66; ++i) EXPECT_EQ(lines[i], "") << tag << " line " << i;
    EXPECT_EQ(lines[66], lines[0]) << tag;
    EXPECT_EQ(lines[67].substr(0, 12), "** PAGE 2 **") << tag;
    EXPECT_EQ(cut(lines[67], 19, 6), "SHARES");
    EXPECT_EQ(cut(lines[67], 49, 8), "INVESTED");
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(lines[67 + i], lines[4 + i]) << tag;
    EXPECT_EQ(cut(lines[71], 1, 3), formatUsing("###", c.firstRowOnPage2)) << tag;
    if (c.records == 95) {
      // Page 2 holds 45 rows; the next break is 17 blank lines.
      EXPECT_EQ(cut(lines[71 + 44], 1, 3), " 89");
      for (int i = 116; i < 133; ++i) EXPECT_EQ(lines[i], "") << " line " << i;
      EXPECT_EQ(lines[133], lines[0]);
      EXPECT_EQ(lines[134].substr(0, 12), "** PAGE 3 **");
      EXPECT_EQ(cut(lines[138], 1, 3), " 90");
    } else {
      // No second page header anywhere.
      int headers = 0;
      for (const auto& l : lines) headers += l == lines[0];
      EXPECT_EQ(headers, 2) << tag;
    }
  }
}

TEST(PrintedInvestmentReport, DollarPageBreakLine) {
  TempDir dir;
  const auto root = dir / "VORUR";
  writeInvestment(root, "D1", testHeader(), purchases(50));
  auto run = runReport(root, "D1\n2", '5');
  const auto lines = printedLines(run.result.printer);
  ASSERT_GT(lines.size(), 72u);
  EXPECT_EQ(cut(lines[51], 4, 3), " 44");
  for (int i = 52; i < 66; ++i) EXPECT_EQ(lines[i], "") << " line " << i;
  EXPECT_EQ(lines[66], lines[0]);
  const std::string& page = lines[67];
  EXPECT_EQ(page.substr(0, 15), "   ** PAGE 2 **");
  EXPECT_EQ(cut(page, 27, 7), "DOLLARS");
  EXPECT_EQ(cut(page, 39, 10), "CUMULATIVE");
  EXPECT_EQ(cut(page, 53, 5), "COMM.");
  EXPECT_EQ(cut(page, 62, 8), "INTEREST");
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(lines[67 + i], lines[4 + i]);
  EXPECT_EQ(cut(lines[71], 4, 3), " 45");
}

TEST(PrintedInvestmentReport, ClosingRecordSetsTheAdvance) {
  TempDir dir;
  const auto root = dir / "VORUR";
  auto records = purchases(6);
  for (auto& r : records) r.unitPrice = "1";
  records[4] = {"05/01/83", "-4", "1", "0.001", ""};
  writeInvestment(root, "D1", testHeader(), records);
  auto run = runReport(root, "D1\n1", '5');
  const auto lines = printedLines(run.result.printer);
  EXPECT_EQ(trailingBlankLines(lines), 48);
  EXPECT_EQ(lines.size(), std::size_t(8 + 4 + 6 + 48));
  EXPECT_EQ(cut(lines[8 + 3], 4, 3), "  4");
}

TEST(PrintedInvestmentReport, MissingHeaderPrintsNothing) {
  TempDir dir;
  const auto root = dir / "VORUR";
  fs::create_directories(root / "ACNT1");
  auto run = runReport(root, "S1\n\n", '5');
  EXPECT_TRUE(run.jumped);
  EXPECT_TRUE(run.result.anyScreenContains("FILE DOES NOT EXIST - PRESS ENTER?"));
  EXPECT_TRUE(run.result.printer.empty());
}

TEST(PrintedInvestmentReport, HardCopyFromTheScreenKeepsTheAnswers) {
  const struct {
    const char* name;
    std::vector<TransactionRecord> records;
    const char* answers;
    const char* question;  // must not be asked again after the set-up
    int valueLine, valueColumn;  // from the end of the valuation
    const char* value;
  } cases[] = {
      {"S1", kStock, "11\n", "MARKET PRICE", 3, 34, "   11.000"},
      {"P1", {{"01/02/83", "500", "1", "5", ""}}, "10\n1\n900\n", "APPRECIATION %", 3, 74, "    590.00"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    writeInvestment(root, c.name, testHeader(), c.records);
    // End prompt 1, Enter at the printer set-up, key 2 at the paper advance.
    auto run = runReport(root, std::string(c.name) + "\n" + c.answers + "1\n2", '4');
    EXPECT_EQ(run.place, Place::MasterMenu) << c.name;
    ASSERT_GE(run.result.printer.size(), 3u);
    EXPECT_EQ(hex(run.result.printer.substr(0, 3)), "1B 00 00") << c.name;
    bool setUp = false, askedAgain = false;
    for (const auto& d : run.result.dumps) {
      if (d.text.find("PRESS ENTER WHEN READY?") != std::string::npos) setUp = true;
      if (setUp && d.text.find(c.question) != std::string::npos) askedAgain = true;
    }
    EXPECT_TRUE(setUp) << c.name;
    EXPECT_FALSE(askedAgain) << c.name;
    const auto lines = printedLines(run.result.printer);
    ASSERT_GE(lines.size(), 14u);
    EXPECT_NE(lines[0].find("ISSUE --- "), std::string::npos) << c.name;
    EXPECT_EQ(cut(lines[lines.size() - std::size_t(c.valueLine)], c.valueColumn,
                  std::string_view(c.value).size()),
              c.value)
        << c.name;
  }
}

// A header from a damaged or foreign file: its control bytes print as
// blanks on both kinds of report, so the printer never gets them.
TEST(PrintedInvestmentReport, ControlBytesInTheHeaderPrintAsBlanks) {
  const InvestmentHeader header{"ACME\aTOOL\x1b" "CO.", "JO\x1bINT", "4", "FIRST\fCOMMENT", "SECOND\r\nCOMMENT", "N "};
  const struct {
    const char* name;
    const char* keys;  // from the file name on
    const char* issueLine;
  } cases[] = {
      {"S1", "S1\n11\n2", "ISSUE --- ACME TOOL CO."},
      {"D1", "D1\n2", "   ISSUE ---  ACME TOOL CO."},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    writeInvestment(root, c.name, header, {{"01/02/83", "100", "10", "5", ""}});
    const auto lines = printedLines(runReport(root, c.keys, '5').result.printer);
    ASSERT_GE(lines.size(), 4u) << c.name;
    EXPECT_EQ(controlBytesIn(lines), 0u) << c.name;
    EXPECT_EQ(lines[0].substr(0, std::string(c.issueLine).size()), c.issueLine) << c.name;
    EXPECT_NE(lines[1].find("JO INT"), std::string::npos) << c.name << ": " << lines[1];
    EXPECT_NE(lines[2].find("FIRST COMMENT"), std::string::npos) << c.name;
    EXPECT_NE(lines[3].find("SECOND  COMMENT"), std::string::npos) << c.name;
  }
}

// A data file of arbitrary bytes (never written by the program) and numbers
// far beyond every mask still give a whole report on both paths.
TEST(PrintedInvestmentReport, ArbitraryBytesAndHugeNumbers) {
  std::string bytes =
      dataBytes({{"01/02/83", "1E38", "1E38", "1E38", "-1E38"}, {"01/03/83", "", "1E-38", "", "1E38"}});
  unsigned seed = 12345;
  for (int i = 0; i < 20 * 46 + 30; ++i) {
    seed = seed * 1103515245u + 12345u;
    bytes.push_back(char(seed >> 16));
  }
  long deleted = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 46) deleted += bytes[at] == '9';
  const long records = 23;  // two huge ones, 20 arbitrary, the part record

  const struct {
    const char *name, *flag, *answers;
  } cases[] = {{"S1", "N ", "1E38\n"}, {"S1", "Y ", "1E38\n"}, {"D1", "Y ", ""}};
  for (const auto& c : cases) {
    TempDir dir;
    const auto root = dir / "VORUR";
    const std::string tag = std::string(c.name) + c.flag;
    writeInvestment(root, c.name, testHeader(c.flag), {});
    writeBytes(root / "ACNT1" / ("X" + std::string(c.name)), bytes);
    // The screen: Enter at every pause and at the end prompt.
    auto screen = runReport(root, c.name + std::string("\n") + c.answers + "\n\n\n", '4');
    EXPECT_EQ(screen.place, Place::MasterMenu) << tag;
    EXPECT_TRUE(screen.result.anyScreenContains("TO RETURN TO MASTER MENU PRESS ENTER")) << tag;
    // The printer: every record not deleted is one row (more when a value
    // overflows its mask and pushes the rest of the row to the next line).
    auto printed = runReport(root, c.name + std::string("\n") + c.answers + "1", '5');
    EXPECT_EQ(printed.place, Place::MasterMenu) << tag;
    const auto lines = printedLines(printed.result.printer);
    EXPECT_GE(lines.size(), std::size_t(8 + records - deleted + 6 + paperAdvanceLines(records + 1))) << tag;
    EXPECT_EQ(trailingBlankLines(lines), paperAdvanceLines(records + 1)) << tag;
  }
}

}  // namespace
}  // namespace kav
