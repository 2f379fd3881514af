// Report output: placed lines, the screen pager's pauses and the paper
// advance with its parameters.
#include "core/report_output.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <type_traits>

#include "tests/support/printer_pair.h"
#include "tests/support/scenario.h"

namespace kav {
namespace {

using testing::TempDir;

// The last two non-empty lines of a screen: the row listed last and the
// prompt waited for.
std::pair<std::string, std::string> lastTwoLines(const std::string& screen) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = screen.find('\n', from)) != std::string::npos; from = at + 1)
    if (at > from) lines.push_back(screen.substr(from, at - from));
  if (from < screen.size()) lines.push_back(screen.substr(from));
  if (lines.size() < 2) return {};
  return {lines[lines.size() - 2], lines.back()};
}

// Waits with the screen each showed, the end of the run left out.
std::vector<std::pair<std::string, std::string>> waits(const testing::RunResult& run) {
  std::vector<std::pair<std::string, std::string>> out;
  for (std::size_t i = 0; i + 1 < run.dumps.size(); ++i) out.push_back(lastTwoLines(run.dumps[i].text));
  return out;
}

// A first pause after 3 listed rows, later ones after every further 5.
TEST(ScreenPager, FirstAndLaterPausesComeAfterTheirRowCounts) {
  TempDir dir;
  const auto run = testing::runScenario(dir / "VORUR", "\n\n\n", [&](Console& con, PrinterPort&) {
    ScreenPager pager(con, {3, "FIRST", true}, {5, "LATER", false});
    for (int row = 1; row <= 14; ++row) {
      pager.beforeRecord();
      con.printLine("ROW " + std::to_string(row));
      pager.rowListed();
    }
    return 0;
  });
  using Wait = std::pair<std::string, std::string>;
  EXPECT_EQ(waits(run), (std::vector<Wait>{{"ROW 3", "FIRST?"}, {"ROW 8", "LATER"}, {"ROW 13", "LATER"}}));
}

// Records that are not listed are checked but not counted.
TEST(ScreenPager, RecordsNotListedDoNotCount) {
  TempDir dir;
  const auto run = testing::runScenario(dir / "VORUR", "\n", [&](Console& con, PrinterPort&) {
    ScreenPager pager(con, {2, "MORE", false});
    for (int record = 1; record <= 6; ++record) {
      pager.beforeRecord();
      if (record % 2 == 0) continue;  // records 2, 4, 6 are not listed
      con.printLine("REC " + std::to_string(record));
      pager.rowListed();
    }
    return 0;
  });
  using Wait = std::pair<std::string, std::string>;
  EXPECT_EQ(waits(run), (std::vector<Wait>{{"REC 3", "MORE"}}));
}

TEST(PaperAdvance, LinesCompleteThePageLessTheReserveAndNoneBelowTheFewest) {
  struct Case {
    long page, used, reserve, fewest;
    int lines;
  };
  const Case cases[] = {
      {53, 11, 0, 2, 42},  // a 10-record investment report
      {53, 51, 0, 2, 2},   {53, 52, 0, 2, 0},  // one line left is not fed
      {55, 10, 12, 1, 33},                     // portfolio with the table of risks
      {55, 54, 0, 1, 1},   {55, 50, 12, 1, 0},  // past the page: none
  };
  for (const Case& c : cases)
    EXPECT_EQ(paperAdvanceLines(c.page, c.used, c.reserve, c.fewest), c.lines)
        << c.page << " " << c.used << " " << c.reserve << " " << c.fewest;
}

TEST(PaperAdvance, KeyOneFeedsTheLinesKeyTwoNothingOthersAreRefused) {
  TempDir dir;
  const auto run = testing::runScenario(dir / "VORUR",
                                        "x"   // refused: ERROR and the choice again
                                        "1",  // feed
                                        [&](Console& con, PrinterPort& printer) {
                                          paperAdvance(con, printer, 3);
                                          return 0;
                                        });
  EXPECT_EQ(run.printer, "\r\n\r\n\r\n");
  EXPECT_EQ(run.bells, 1);
  EXPECT_TRUE(run.anyScreenContains("ERROR"));
  const auto single = testing::runScenario(dir / "VORUR", "2", [&](Console& con, PrinterPort& printer) {
    paperAdvance(con, printer, 3);
    return 0;
  });
  EXPECT_EQ(single.printer, "");
}

// A row stays one line: an item whose column the line has passed follows
// after a blank, and the line is cut at its width.
TEST(ComposeRow, OverflowMovesRightAndIsCut) {
  const struct {
    const char* what;
    Line line;
    int width;
    std::string text;
  } cases[] = {
      {"at their columns", {{1, "AB"}, {5, "CD"}}, 80, "AB  CD"},
      {"right at the cursor", {{1, "ABCD"}, {5, "EF"}}, 80, "ABCDEF"},
      {"passed by one", {{1, "ABCDE"}, {5, "FG"}}, 80, "ABCDE FG"},
      {"passed by a blank: no shift after it", {{1, " 100 "}, {5, "NAME"}, {10, "X"}}, 80, " 100 NAMEX"},
      {"the shift carries on", {{1, "ABCDEF"}, {5, "GH"}, {9, "IJ"}, {12, "K"}}, 80, "ABCDEF GH IJ K"},
      {"cut at the width", {{1, "ABC"}, {8, "DEFGH"}}, 10, "ABC    DEF"},
      {"an item beyond the width", {{1, "ABC"}, {12, "D"}}, 10, "ABC"},
      {"exactly the width", {{9, "XY"}}, 10, "        XY"},
      {"empty", {}, 80, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(placedLineText(c.line, c.width), c.text) << c.what;
}

TEST(ComposeRow, ShowRowTakesOneScreenLine) {
  TempDir dir;
  const auto run = testing::runScenario(dir / "VORUR", "", [&](Console& con, PrinterPort& printer) {
    showRow(con, {{1, "FIRST"}, {75, "0123456789"}});
    showRow(con, {{1, "SECOND"}});
    printer.setWidth(20);
    printRow(printer, {{1, "ABC"}, {15, "0123456789"}});
    printRow(printer, {{1, "NEXT"}});
    return 0;
  });
  EXPECT_EQ(testing::RunResult::row(run.lastScreen(), 1), "FIRST" + std::string(69, ' ') + "012345");
  EXPECT_EQ(testing::RunResult::row(run.lastScreen(), 2), "SECOND");
  EXPECT_EQ(run.printer, "ABC" + std::string(11, ' ') + "012345\r\nNEXT\r\n");
}

// A row keeps every text it was made from, in order, whether they fit its
// room or outgrow it (figures far past their masks), and so does its copy;
// while its items stand in order within the room it also holds the row as
// placed, blanks between them, from its first item's column.
TEST(RowItems, KeepsEveryTextInOrderInItsRoomOrBeyondIt) {
  const std::string wide(100, '7');
  const std::string wider(300, '8');
  const auto texts = [](const RowItems& row) {
    std::vector<std::pair<int, std::string>> out;
    for (std::size_t i = 0; i < row.size(); ++i) out.emplace_back(row[i].column, std::string(row[i].text));
    return out;
  };
  using Texts = std::vector<std::pair<int, std::string>>;
  const struct {
    const char* what;
    RowItems row;
    Texts expected;
    std::string placed;
  } cases[] = {
      {"in the room", RowItems({{1, "  1"}, {5, "01-02-26"}, {15, ""}, {16, "  1,234.50"}}),
       {{1, "  1"}, {5, "01-02-26"}, {15, ""}, {16, "  1,234.50"}}, "  1 01-02-26     1,234.50"},
      {"from column 0, taken as 1", RowItems({{0, "A"}, {3, "B"}}), {{0, "A"}, {3, "B"}}, "A B"},
      {"from a column far along", RowItems({{70, "A"}, {73, "B"}}), {{70, "A"}, {73, "B"}}, "A  B"},
      {"out of order", RowItems({{10, "AB"}, {5, "CD"}, {20, "EF"}}), {{10, "AB"}, {5, "CD"}, {20, "EF"}}, ""},
      {"overlapping", RowItems({{1, "ABC"}, {3, "D"}}), {{1, "ABC"}, {3, "D"}}, ""},
      {"placed past the room", RowItems({{1, "A"}, {200, "B"}}), {{1, "A"}, {200, "B"}}, ""},
      {"the room outgrown on the second", RowItems({{1, "AB"}, {4, wide}, {9, "CD"}, {12, wide}}),
       {{1, "AB"}, {4, wide}, {9, "CD"}, {12, wide}}, ""},
      {"outgrown on the first", RowItems({{2, wider}, {3, "E"}}), {{2, wider}, {3, "E"}}, ""},
      {"nine items", RowItems({{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}}),
       {{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}}, "123456789"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(texts(c.row), c.expected) << c.what;
    EXPECT_EQ(c.row.placedText(), c.placed) << c.what;
    const RowItems copy = c.row;
    EXPECT_EQ(texts(copy), c.expected) << c.what << ", copied";
    EXPECT_EQ(copy.placedText(), c.placed) << c.what << ", copied";
  }
}

// The random lines of the comparisons of a line placed whole with its items
// placed one by one: the first item anywhere along the row, each later one
// a step on from the end of the one before, now and then back into it;
// rows of one, three and nine items and lines of five in turn.
class RandomLines {
 public:
  explicit RandomLines(unsigned seed) : rng_(seed) {}
  std::mt19937& rng() { return rng_; }

  // Draws the next line and gives it to `place`, as a row or as a Line.
  template <typename Place>
  void next(const Place& place) {
    // Anywhere along the row, so that lines end at every column.
    int column = first_(rng_);
    for (std::size_t i = 0; i < texts_.size(); ++i) {
      texts_[i] = testing::mostlyPrintable(rng_, static_cast<std::size_t>(length_(rng_)), 30);
      columns_[i] = column;
      column += static_cast<int>(texts_[i].size()) + step_(rng_);
    }
    const auto& c = columns_;
    const auto& t = texts_;
    switch (drawn_++ % 4) {
      case 0:
        place(RowItems({{c[0], t[0]}}));
        break;
      case 1:
        place(RowItems({{c[0], t[0]}, {c[1], t[1]}, {c[2], t[2]}}));
        break;
      case 2:
        place(RowItems({{c[0], t[0]}, {c[1], t[1]}, {c[2], t[2]}, {c[3], t[3]}, {c[4], t[4]}, {c[5], t[5]},
                        {c[6], t[6]}, {c[7], t[7]}, {c[8], t[8]}}));
        break;
      default: {
        Line line;
        for (std::size_t i = 0; i < 5; ++i) line.push_back({c[i], t[i]});
        place(line);
      }
    }
  }

 private:
  std::mt19937 rng_;
  std::uniform_int_distribution<int> first_{-3, 75}, step_{-3, 12}, length_{0, 12};
  std::array<std::string, 9> texts_;
  std::array<int, 9> columns_{};
  int drawn_ = 0;
};

// A row or line printed in one piece sends what its items placed one by one
// send: items in order or not, ending before the width or past it, starting
// at the printer's column or behind it, with control bytes or without.
TEST(RowItems, APrintedRowIsItsItemsPlacedOneByOne) {
  RandomLines lines(20261227);
  std::uniform_int_distribution<int> lead(0, 3);
  testing::PrinterPair printers;
  for (int line = 0; line < 8000; ++line) {
    printers.setWidth(testing::kPrinterWidths[line % 3]);
    // Now and then the line has begun before the row.
    printers.print(std::string(static_cast<std::size_t>(lead(lines.rng()) == 0 ? 5 : 0), 'B'));
    lines.next([&](const auto& row) {
      printLine(printers.fast, row);
      for (const auto& item : row) printers.reference.at(item.column, item.text);
      printers.reference.endLine();
    });
  }
  const auto [rows, items] = printers.sent();
  EXPECT_GT(rows.size(), 100000u);
  EXPECT_EQ(rows, items);
}

// The screen after each line, as one number: every cell's character and
// colours.
std::uint64_t screenDigest(const Screen& screen) {
  std::uint64_t digest = 14695981039346656037u;
  const auto mix = [&](std::uint8_t byte) { digest = (digest ^ byte) * 1099511628211u; };
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= screen.columns(); ++column) {
      const Cell cell = screen.cell(row, column);
      mix(cell.ch);
      mix(cell.fg);
      mix(cell.bg);
    }
  }
  return digest;
}

// A row or line shown in one piece leaves the screen as its items shown one
// by one: items in order or not, ending before the last column, at it or
// past it, the cursor at the start of a row, further along it or waiting to
// wrap, in changing colours.
TEST(RowItems, AShownRowIsItsItemsShownOneByOne) {
  constexpr int kLines = 3000;
  const auto screens = [](bool whole) {
    std::vector<std::uint64_t> digests;
    TempDir dir;
    testing::runScenario(dir / "VORUR", "", [&](Console& con, PrinterPort&) {
      const auto show = [&](const auto& row) {
        if (whole) {
          showLine(con, row);
        } else {
          for (const auto& item : row) con.at(item.column, item.text);
          con.newLine();
        }
        digests.push_back(screenDigest(con.screen()));
      };
      // Lines that end at the last column, or reach for the one past it.
      con.setColours(14, 1);
      show(RowItems({{71, "0123456789"}}));
      show(RowItems({{71, "0123456789"}, {81, ""}}));
      show(RowItems({{60, "AB"}, {70, "0123456789"}, {80, "X"}}));
      show(RowItems({{60, "AB"}, {79, ""}}));
      RandomLines lines(20261228);
      std::uniform_int_distribution<int> lead(0, 5), colour(0, 15), background(0, 7);
      for (int line = 0; line < kLines; ++line) {
        if (lead(lines.rng()) == 0) con.setColours(colour(lines.rng()), background(lines.rng()));
        // Now and then the row has begun before the line, or filled it.
        const int before = lead(lines.rng());
        if (before == 1) con.print("BEFORE");
        if (before == 2) con.print(std::string(80, 'W'));
        lines.next(show);
      }
      return 0;
    });
    return digests;
  };
  const std::vector<std::uint64_t> whole = screens(true);
  const std::vector<std::uint64_t> apart = screens(false);
  ASSERT_EQ(whole.size(), static_cast<std::size_t>(kLines + 4));
  ASSERT_EQ(apart.size(), whole.size());
  for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(whole[i], apart[i]) << "after line " << i + 1;
}

// The row's items as a Line, for the rule placedLineText applies to one.
Line lineOf(const RowItems& row) {
  Line line;
  for (const PlacedText item : row) line.push_back({item.column, std::string(item.text)});
  return line;
}

// A row of items keeps a line's rule: an item the row has passed follows
// after a blank, an item at or past the width is dropped, the row is cut.
TEST(ComposeRow, ARowOfItemsIsPlacedAsTheLineOfItsItems) {
  const std::string wide(100, '7');
  const struct {
    const char* what;
    RowItems row;
    int width;
    std::string text;
  } cases[] = {
      {"at their columns", RowItems({{1, "AB"}, {5, "CD"}}), 80, "AB  CD"},
      {"from a later column", RowItems({{3, "AB"}, {6, "CD"}}), 80, "  AB CD"},
      {"right at the cursor", RowItems({{1, "ABCD"}, {5, "EF"}}), 80, "ABCDEF"},
      {"passed by one", RowItems({{1, "ABCDE"}, {5, "FG"}}), 80, "ABCDE FG"},
      {"passed by a blank: no shift after it", RowItems({{1, " 100 "}, {5, "NAME"}, {10, "X"}}), 80, " 100 NAMEX"},
      {"the shift carries on", RowItems({{1, "ABCDEF"}, {5, "GH"}, {9, "IJ"}, {12, "K"}}), 80, "ABCDEF GH IJ K"},
      {"cut at the width", RowItems({{1, "ABC"}, {8, "DEFGH"}}), 10, "ABC    DEF"},
      {"an item beyond the width", RowItems({{1, "ABC"}, {12, "D"}}), 10, "ABC"},
      {"an empty item just past the width", RowItems({{1, "ABC"}, {11, ""}}), 10, "ABC"},
      {"an empty item at the width", RowItems({{1, "ABC"}, {10, ""}}), 10, "ABC      "},
      {"exactly the width", RowItems({{9, "XY"}}), 10, "        XY"},
      {"passed and cut", RowItems({{1, "ABCDEFGH"}, {5, "IJKL"}}), 10, "ABCDEFGH I"},
      {"passed right at the width", RowItems({{1, "ABCDEFGHIJ"}, {5, "K"}}), 10, "ABCDEFGHIJ"},
      {"out of order", RowItems({{10, "AB"}, {5, "CD"}, {20, "EF"}}), 80, "         AB CD     EF"},
      {"beyond the room", RowItems({{1, "AB"}, {4, wide}, {9, "CD"}}), 132, "AB " + wide + " CD"},
      {"the first item past the width", RowItems({{12, "AB"}, {14, "C"}}), 10, ""},
      {"passed by one before the first item's column", RowItems({{5, "AB"}, {2, "C"}}), 80, "    AB C"},
      {"passed after an empty first item", RowItems({{5, ""}, {2, "C"}}), 80, "    C"},
      {"no width", RowItems({{1, "AB"}}), 0, ""},
      {"no items", RowItems({{1, ""}}), 80, ""},
  };
  std::array<char, 256> room;
  for (const auto& c : cases) {
    EXPECT_EQ(placedLineText(c.row, c.width, room), c.text) << c.what;
    EXPECT_EQ(placedLineText(lineOf(c.row), c.width), c.text) << c.what << ", as a line";
  }
}

// Rows of every shape against the rule as a line applies it, at the
// printers' widths, a narrow one and widths anywhere along them.
TEST(ComposeRow, RandomRowsArePlacedAsTheLinesOfTheirItems) {
  RandomLines lines(20261229);
  std::uniform_int_distribution<int> anyWidth(0, 140);
  std::array<char, 256> room;
  int compared = 0;
  for (int line = 0; line < 20000; ++line) {
    lines.next([&](const auto& row) {
      if constexpr (std::is_same_v<std::decay_t<decltype(row)>, RowItems>) {
        const Line reference = lineOf(row);
        for (const int width : {80, 132, 20, anyWidth(lines.rng())}) {
          ASSERT_EQ(placedLineText(row, width, room), placedLineText(reference, width)) << "width " << width;
          ++compared;
        }
      }
    });
  }
  EXPECT_EQ(compared, 15000 * 4);
}

// A row of items shown and printed leaves what the line of its items does,
// on the screen and at every printer width, one wider than a stack room
// included.
TEST(ComposeRow, ShowRowAndPrintRowOfItemsAreThoseOfTheirLine) {
  const auto screens = [](bool items) {
    TempDir dir;
    const auto run = testing::runScenario(dir / "VORUR", "", [&](Console& con, PrinterPort&) {
      const auto show = [&](const RowItems& row) {
        if (items)
          showRow(con, row);
        else
          showRow(con, lineOf(row));
      };
      show(RowItems({{1, "FIRST"}, {75, "0123456789"}}));
      show(RowItems({{1, " 100 "}, {5, "NAME"}, {40, "1.00"}}));
      show(RowItems({{3, "AB"}, {78, "CD"}}));
      show(RowItems({{1, "ABCDE"}, {3, "X"}, {81, ""}}));
      return 0;
    });
    return run.lastScreen();
  };
  const std::string shown = screens(true);
  EXPECT_EQ(testing::RunResult::row(shown, 2), " 100 NAME" + std::string(30, ' ') + "1.00");
  EXPECT_EQ(shown, screens(false));

  RandomLines lines(20261230);
  testing::PrinterPair printers;
  for (int line = 0; line < 4000; ++line) {
    printers.setWidth(line % 4 == 3 ? 300 : testing::kPrinterWidths[line % 4]);
    lines.next([&](const auto& row) {
      if constexpr (std::is_same_v<std::decay_t<decltype(row)>, RowItems>) {
        printRow(printers.fast, row);
        printRow(printers.reference, lineOf(row));
      }
    });
  }
  const auto [rows, items] = printers.sent();
  EXPECT_GT(rows.size(), 50000u);
  EXPECT_EQ(rows, items);
}

}  // namespace
}  // namespace kav
