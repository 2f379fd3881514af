// Portfolio files the program did not write: arbitrary bytes, a partial
// record at the end, risk factors of every kind. The reports and the chart
// must keep their layout and never fail.
#include <gtest/gtest.h>

#include <random>

#include "portfolio/portfolio_rows.h"
#include "tests/portfolio/portfolio_fixture.h"

namespace kav {
namespace {

using namespace testing;

std::string randomBytes(unsigned seed, std::size_t size) {
  std::mt19937 generator(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(byte(generator));
  return out;
}

// What the reports list of `bytes` with `selection`, worked out by the row
// filter itself: the layout checks below need only the count.
long listedCount(const std::string& bytes, ReportForm form, const PortfolioSelection& selection) {
  long listed = 0;
  const long count = long(bytes.size()) / portfolio_layout::kLength;
  for (long n = 1; n <= count; ++n) {
    RecordBuffer buffer(portfolio_layout::kLength);
    std::copy_n(bytes.begin() + (n - 1) * portfolio_layout::kLength, portfolio_layout::kLength,
                buffer.bytes().begin());
    listed += listedRow(n, PortfolioRecord::fromBuffer(buffer), form, selection).has_value();
  }
  return listed;
}

const PortfolioSelection kComplete{'0', "    INVESTMENT PORTFOLIO", std::nullopt};

TEST(PortfolioBadInput, ArbitraryBytesKeepTheLayout) {
  const std::string rule = std::string(52, ' ') + "------------- -------------";
  const std::string printedRule = std::string(54, ' ') + std::string(12, '-') + "  " + std::string(12, '-');
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    // Twelve records (no pause, no scrolling) and a partial one.
    const std::string bytes = randomBytes(seed, 12 * 103 + 57);
    // Most arbitrary records have a letter code of no type: make half of
    // them stocks and half of those priced, so that rows are listed.
    std::string patched = bytes;
    for (int n = 0; n < 12; n += 2) {
      RecordBuffer b(103);
      std::copy_n(patched.begin() + n * 103, 103, b.bytes().begin());
      b.setMbf(portfolio_layout::fileLetterCode, 83);
      if (n % 4 == 0) b.setField(portfolio_layout::riskFactor, std::string(1, char('1' + n / 2)));
      std::copy(b.bytes().begin(), b.bytes().end(), patched.begin() + n * 103);
    }
    TempDir dir;
    const auto root = dir / "VORUR";
    fs::create_directories(root / "ACNT1");
    writeBytes(root / "ACNT1" / "ABC", patched);
    const long onScreen = listedCount(patched, ReportForm::Screen, kComplete);
    const long onPaper = listedCount(patched, ReportForm::Printer, kComplete);

    for (char graphics : {'0', '1'}) {
      writeSetup(root, graphics);
      auto run = runScreenPortfolio(root, "0" "1" "\n");
      EXPECT_EQ(run.place, Place::MasterMenu);
      for (const auto& d : run.result.dumps) {
        const auto lines = splitLines(d.text);
        ASSERT_EQ(lines.size(), 25u);
        for (const auto& l : lines) EXPECT_LE(characters(l), 80u) << l;
      }
      if (onScreen > 0) {
        const std::string report = run.result.dumps.at(1).text;
        EXPECT_EQ(RunResult::row(report, 9 + int(onScreen)), rule);
        EXPECT_TRUE(run.result.anyScreenContains("CHART OF RISK PERCENTAGES"));
      } else {
        EXPECT_TRUE(run.result.anyScreenContains("THE PORTFOLIO HAS NO INVESTMENTS"));
      }
    }

    auto paper = runPrintedPortfolio(root, "0" "1" "1");
    EXPECT_EQ(paper.place, Place::MasterMenu);
    const auto lines = printedLines(paper.result.printer);
    for (const auto& l : lines) {
      EXPECT_LE(l.size(), 132u);
      for (unsigned char c : l) EXPECT_GE(c, 0x20) << int(c);
    }
    ASSERT_GT(lines.size(), std::size_t(7 + onPaper));
    EXPECT_EQ(lines[std::size_t(7 + onPaper)], printedRule);
  }
}

TEST(PortfolioBadInput, PartialRecordAtTheEndIsNotListed) {
  for (std::size_t tail : {1u, 57u, 102u}) {
    SCOPED_TRACE(tail);
    TempDir dir;
    const auto root = dir / "VORUR";
    const std::vector<PortfolioRecord> records = {holding('S', "FIRST", "S1", 1, 1, 1, "1"),
                                                  holding('S', "SECOND", "S2", 2, 2, 2, "2"),
                                                  holding('S', "THIRD", "S3", 3, 3, 3, "3")};
    std::string bytes = portfolioBytes(records);
    bytes.resize(2 * 103 + tail);
    fs::create_directories(root / "ACNT1");
    writeBytes(root / "ACNT1" / "ABC", bytes);
    const std::string s = runScreenPortfolio(root, "0\n").result.dumps.at(1).text;
    EXPECT_EQ(RunResult::row(s, 10).substr(0, 10), " 2  SECOND");
    EXPECT_EQ(RunResult::row(s, 11), std::string(52, ' ') + "------------- -------------");
    const auto lines = printedLines(runPrintedPortfolio(root, "0\n2").result.printer);
    ASSERT_EQ(lines.size(), 13u);
    // The partial record is left as it was.
    EXPECT_EQ(readBytes(root / "ACNT1" / "ABC"), bytes);
  }
}

// Whatever a risk factor field holds, only "1" to "7" as its first
// character grades the row.
TEST(PortfolioBadInput, RiskFactorsOfEveryKind) {
  const struct {
    std::string risk;
    bool graded;
  } cases[] = {{"", false},      {"         ", false}, {"X", false},   {"0", false},
               {"8", false},     {"9", false},         {"\x07" "5", false}, {std::string("\0", 1), false},
               {"5 HIGH", true}, {" 5", false},        {"7\x01\x02", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.risk);
    TempDir dir;
    const auto root = dir / "VORUR";
    writePortfolio(root, {holding('S', "GRADED", "S1", 10, 10, 10, "2"), holding('S', "ODD", "S2", 10, 10, 10, c.risk)});
    const std::string chart = screenWith(runScreenPortfolio(root, "01\n").result, "CHART OF RISK PERCENTAGES");
    ASSERT_FALSE(chart.empty());
    // Graded: 50 % and 50 %, S 100; not graded: 50 % of grade 2 only.
    EXPECT_EQ(chart.find(" 100.00%") != std::string::npos, c.graded);
    EXPECT_NE(chart.find("  50.00%"), std::string::npos);
  }
}

}  // namespace
}  // namespace kav
