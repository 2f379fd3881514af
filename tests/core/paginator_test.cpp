// The paginator: where pages break, what a break prints, and how the parts
// of a report carry the count on.
#include "core/paginator.h"

#include <gtest/gtest.h>

#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::TempDir;

std::vector<std::string> printedLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2)
    lines.push_back(bytes.substr(from, at - from));
  return lines;
}

// Three rows on the first page, four on each later one; a break ends the
// page with a note and a feed (two blank lines, then one) and heads the
// next with its number.
constexpr PageRules kSmallPages{.firstPageLimit = 3,
                                .laterPageLimit = 4,
                                .firstRowCount = 1,
                                .firstFeed = 2,
                                .laterFeed = 1,
                                .note = {.blankLineBefore = true, .column = 3, .text = "MORE"}};

std::vector<Line> pageHead(long page) { return {{{1, "HEAD " + std::to_string(page)}}}; }

TEST(Paginator, BreaksWhereARowWouldPassThePage) {
  const struct {
    const char* what;
    const char* records;  // R: gives a row; -: gives none (checked, not counted)
    std::vector<std::string> lines;
    long count, page;  // at the end
  } cases[] = {
      {"ends exactly on the first page", "RRR", {"ROW 1", "ROW 2", "ROW 3"}, 3, 1},
      {"one row past it",
       "RRRR",
       {"ROW 1", "ROW 2", "ROW 3", "", "  MORE", "", "", "HEAD 2", "ROW 4"},
       1,
       2},
      {"ends exactly on a later page",
       "RRRRRRR",
       {"ROW 1", "ROW 2", "ROW 3", "", "  MORE", "", "", "HEAD 2", "ROW 4", "ROW 5", "ROW 6", "ROW 7"},
       4,
       2},
      {"a later break has its own feed",
       "RRRRRRRR",
       {"ROW 1", "ROW 2", "ROW 3", "", "  MORE", "", "", "HEAD 2", "ROW 4", "ROW 5", "ROW 6", "ROW 7", "",
        "  MORE", "", "HEAD 3", "ROW 8"},
       1,
       3},
      {"a record without a row begins the page once",
       "RRR--R",
       {"ROW 1", "ROW 2", "ROW 3", "", "  MORE", "", "", "HEAD 2", "ROW 6"},
       1,
       2},
      {"records without rows take no room", "R-R-R", {"ROW 1", "ROW 3", "ROW 5"}, 3, 1},
      {"nothing printed", "", {}, 0, 1},
  };
  for (const auto& c : cases) {
    TempDir dir;
    long count = -1, page = -1;
    const auto run = testing::runScenario(dir / "VORUR", "", [&](Console&, PrinterPort& printer) {
      Paginator pages(printer, LineStyle::Row, kSmallPages, pageHead);
      const std::string records = c.records;
      for (std::size_t n = 1; n <= records.size(); ++n) {
        pages.beforeRow();
        if (records[n - 1] != 'R') continue;
        printRow(printer, {{1, "ROW " + std::to_string(n)}});
        pages.rowPrinted();
      }
      count = pages.count();
      page = pages.page();
      return 0;
    });
    EXPECT_EQ(printedLines(run.printer), c.lines) << c.what;
    EXPECT_EQ(count, c.count) << c.what;
    EXPECT_EQ(page, c.page) << c.what;
  }
}

// A part under its own rules counts on from the rows above it on the page;
// a page that counts from below zero holds more rows. A part that would
// begin low on a page moves to the next, fed to its count.
TEST(Paginator, PartsCountOnAndMoveWhenLow) {
  constexpr PageRules kPart{.firstPageLimit = 3,
                            .laterPageLimit = 3,
                            .firstRowCount = -1,
                            .firstFeed = 1,
                            .laterFeed = 1,
                            .note = {}};
  constexpr NewPageRule kNotLow{.mostCounted = 2, .feedTo = 6, .note = {.column = 1, .text = "MOVED"}};
  const struct {
    int rowsAbove;  // under kSmallPages, before the part
    int partRows;
    std::vector<std::string> lines;
  } cases[] = {
      // Two rows above: the part's first row is the page's third, its
      // second breaks; the next page holds five rows (-1 to 3).
      {2,
       6,
       {"ROW 1", "ROW 2", "PART 1", "", "TOP 2", "PART 2", "PART 3", "PART 4", "PART 5", "PART 6"}},
      {2, 7, {"ROW 1", "ROW 2", "PART 1", "", "TOP 2", "PART 2", "PART 3", "PART 4", "PART 5", "PART 6", "",
              "TOP 3", "PART 7"}},
      // Three rows above: the part moves, fed from a count of 3 to 6, and
      // its page counts from 0.
      {3, 4, {"ROW 1", "ROW 2", "ROW 3", "MOVED", "", "", "", "PART 1", "PART 2", "PART 3", "", "TOP 3", "PART 4"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto run = testing::runScenario(dir / "VORUR", "", [&](Console&, PrinterPort& printer) {
      Paginator pages(printer, LineStyle::Row, kSmallPages, pageHead);
      for (int n = 1; n <= c.rowsAbove; ++n) {
        pages.beforeRow();
        printRow(printer, {{1, "ROW " + std::to_string(n)}});
        pages.rowPrinted();
      }
      pages.beginLowPart(kNotLow);
      pages.follow(kPart, [](long page) { return std::vector<Line>{{{1, "TOP " + std::to_string(page)}}}; });
      for (int n = 1; n <= c.partRows; ++n) {
        pages.beforeRow();
        printRow(printer, {{1, "PART " + std::to_string(n)}});
        pages.rowPrinted();
      }
      return 0;
    });
    EXPECT_EQ(printedLines(run.printer), c.lines) << c.rowsAbove << " above, " << c.partRows << " in the part";
  }
}

// The break's lines are printed as the report prints its own: placed at
// their columns, an item past its column goes to the next line; as a row,
// it follows after a blank.
TEST(Paginator, PrintsTheBreakInTheReportsStyle) {
  const auto top = [](long) { return std::vector<Line>{{{1, "HEADING"}, {4, "PAST"}}}; };
  const struct {
    LineStyle style;
    std::vector<std::string> lines;
  } cases[] = {
      {LineStyle::Placed, {"R", "R", "R", "", "  MORE", "", "", "HEADING", "   PAST", "R"}},
      {LineStyle::Row, {"R", "R", "R", "", "  MORE", "", "", "HEADING PAST", "R"}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto run = testing::runScenario(dir / "VORUR", "", [&](Console&, PrinterPort& printer) {
      Paginator pages(printer, c.style, kSmallPages, top);
      for (int n = 1; n <= 4; ++n) {
        pages.beforeRow();
        printRow(printer, {{1, "R"}});
        pages.rowPrinted();
      }
      return 0;
    });
    EXPECT_EQ(printedLines(run.printer), c.lines) << (c.style == LineStyle::Placed ? "placed" : "row");
  }
}

TEST(PaperAdvanceRule, FeedsTheRestOfThePage) {
  constexpr PaperAdvanceRule kRule{.pageLines = 10, .fewest = 2};
  EXPECT_EQ(kRule.lines(4), 6);
  EXPECT_EQ(kRule.lines(4, 3), 3);
  EXPECT_EQ(kRule.lines(8), 2);
  EXPECT_EQ(kRule.lines(9), 0);  // fewer than the fewest
  EXPECT_EQ(kRule.lines(12), 0);
}

}  // namespace
}  // namespace kav
