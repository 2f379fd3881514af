// Page breaks counted by rows.
#include "core/paginator.h"

#include <algorithm>
#include <utility>

namespace kav {

// Counts rows and starts a new page once the count has reached the limit. The caller runs
// beforeRow ahead of a row and rowPrinted after it. Until the first break under the current rules,
// the first-page limit and feed apply.
Paginator::Paginator(PrinterPort& printer, LineStyle style, PageRules rules, PageTop top)
    : printer_(printer), style_(style), rules_(rules), top_(std::move(top)) {}

void Paginator::beforeRow() {
  const long limit = breaks_ == 0 ? rules_.firstPageLimit : rules_.laterPageLimit;
  if (count_ < limit) return;
  printNote(rules_.note);
  printer_.blankLines(breaks_ == 0 ? rules_.firstFeed : rules_.laterFeed);
  ++breaks_;
  ++page_;
  print(top_(page_));
  // One less, because rowPrinted adds the pending row: a firstRowCount of 5 gives 4 here and 5
  // after it.
  count_ = rules_.firstRowCount - 1;
}

void Paginator::follow(PageRules rules, PageTop top) {
  rules_ = rules;
  top_ = std::move(top);
  breaks_ = 0;
}

bool Paginator::beginLowPart(const NewPageRule& rule) {
  if (count_ <= rule.mostCounted) return false;
  printNote(rule.note);
  printer_.blankLines(static_cast<int>(std::max(0L, rule.feedTo - count_)));
  ++page_;
  // breaks_ is left alone, so firstPageLimit still governs this page if no row has broken one yet.
  count_ = 0;
  return true;
}

void Paginator::print(const std::vector<Line>& lines) {
  if (style_ == LineStyle::Placed)
    printLines(printer_, lines);
  else
    printRows(printer_, lines);
}

void Paginator::printNote(const PageNote& note) {
  if (note.text.empty()) return;
  if (note.blankLineBefore) printer_.endLine();
  print({Line{Placed{note.column, std::string(note.text)}}});
}

}  // namespace kav
