// The pages of the printed reports. A page is made with blank lines only
// (no form feed), so a report counts what it prints: each row adds one to
// the count, and a row whose count would pass the page's limit begins a
// new page first. A break prints the page's note, feeds blank lines and
// prints the report's top of the new page (its repeated headings). Each
// report states its rules as a named table; the counts are the reports'
// own, so a count may start below zero on a page that holds more rows.
#pragma once

#include <climits>
#include <functional>
#include <string_view>
#include <vector>

#include "core/report_output.h"

namespace kav {

// A limit no count reaches: the page breaks no more.
inline constexpr long kNoFurtherBreak = LONG_MAX;

// How a report's lines are printed: items placed at their columns (an item
// whose column is passed goes to the next line), or rows that stay one line.
enum class LineStyle { Placed, Row };

// A line printed before the feed of a break; none when `text` is empty.
struct PageNote {
  bool blankLineBefore = false;
  int column = 1;
  std::string_view text;
};

struct PageRules {
  long firstPageLimit;  // the count a row may reach on the page these rules start on
  long laterPageLimit;  // on each page they begin
  long firstRowCount;   // the count of the first row of a page they begin
  int firstFeed;        // blank lines ending the first page they break
  int laterFeed;        // blank lines ending each later one
  PageNote note;
};

// A part of a report that is not begun low on a page: when more than
// `mostCounted` are counted, it begins a new page, fed to a count of
// `feedTo` after the note.
struct NewPageRule {
  long mostCounted;
  long feedTo;
  PageNote note;
};

// The blank lines of the paper advance after a report: those that complete
// a page of `pageLines`, none when fewer than `fewest` remain.
struct PaperAdvanceRule {
  long pageLines;
  long fewest;
  int lines(long used, long reserve = 0) const { return paperAdvanceLines(pageLines, used, reserve, fewest); }
};

class Paginator {
 public:
  // The lines that top page `page` (from 2) after its feed.
  using PageTop = std::function<std::vector<Line>(long page)>;

  Paginator(PrinterPort& printer, LineStyle style, PageRules rules, PageTop top);

  // Before a row that may be printed (or a record that may give one):
  // breaks the page when the row would pass its limit.
  void beforeRow();
  // The row was printed: it counts.
  void rowPrinted() { ++count_; }
  // Another part of the report from here, under its own rules and top;
  // the count goes on on the same page.
  void follow(PageRules rules, PageTop top);
  // Begins a new page under `rule` when the part would begin low on this
  // one; the count starts again at 0. Whether it did.
  bool beginLowPart(const NewPageRule& rule);

  long count() const { return count_; }
  long page() const { return page_; }

 private:
  void print(const std::vector<Line>& lines);
  void printNote(const PageNote& note);

  PrinterPort& printer_;
  LineStyle style_;
  PageRules rules_;
  PageTop top_;
  long count_ = 0;
  long page_ = 1;
  long breaks_ = 0;  // under the rules followed now
};

}  // namespace kav
