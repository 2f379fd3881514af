// Placed lines, screen paging and the paper advance.
#include "core/report_output.h"

#include <algorithm>
#include <array>
#include <span>

namespace kav {

namespace {

// The line as one text from its first item's column, the blanks between
// its items filled in: what placing them one by one would show or send,
// when each stands at or after the end of the one before and the line ends
// by column `width`. Empty otherwise.
template <typename Items>
std::string_view lineText(const Items& line, int width, std::span<char> room) {
  if (line.begin() == line.end()) return {};
  const int start = std::max((*line.begin()).column, 1);
  int column = start;
  auto* const text = reinterpret_cast<std::uint8_t*>(room.data());
  for (const auto& item : line) {
    const int at = std::max(item.column, 1);
    const auto end = static_cast<std::size_t>(at - start) + item.text.size();
    if (at < column || end > room.size() || start - 1 + static_cast<long>(end) > width) return {};
    fillRun(text + (column - start), static_cast<std::size_t>(at - column), ' ');
    copyRun(text + (at - start), item.text.data(), item.text.size());
    column = start + static_cast<int>(end);
  }
  return {room.data(), static_cast<std::size_t>(column - start)};
}

// A row of items holds the text already.
std::string_view lineText(const RowItems& line, int width, std::span<char>) {
  const std::string_view text = line.placedText();
  const int start = line.size() > 0 ? std::max(line[0].column, 1) : 1;
  return start - 1 + static_cast<long>(text.size()) <= width ? text : std::string_view();
}

// On the screen the line must end before the last column: then neither
// the text nor the items one by one reach the wrap there.
template <typename Items>
void showItems(Console& con, const Items& line) {
  std::array<char, 256> room;
  if (const std::string_view text = lineText(line, con.screen().columns() - 1, room); !text.empty()) {
    con.at((*line.begin()).column, text);
  } else {
    for (const auto& item : line) con.at(item.column, item.text);
  }
  con.newLine();
}

template <typename Items>
void printItems(PrinterPort& printer, const Items& line) {
  const PrinterPort::LineHold whole(printer);
  std::array<char, 256> room;
  if (const std::string_view text = lineText(line, printer.width(), room); !text.empty()) {
    printer.at((*line.begin()).column, text);
  } else {
    for (const auto& item : line) printer.at(item.column, item.text);
  }
  printer.endLine();
}

}  // namespace

void RowItems::addBeyondRoom(std::string_view text) {
  if (!spilled_) {
    long_.assign(room_, used_);
    spilled_ = true;
  }
  long_.append(text);
}

void showLine(Console& con, const Line& line) { showItems(con, line); }
void printLine(PrinterPort& printer, const Line& line) { printItems(printer, line); }
void showLine(Console& con, std::initializer_list<Placed> line) { showItems(con, line); }
void printLine(PrinterPort& printer, std::initializer_list<Placed> line) { printItems(printer, line); }
void showLine(Console& con, const RowItems& line) { showItems(con, line); }
void printLine(PrinterPort& printer, const RowItems& line) { printItems(printer, line); }

void showLines(Console& con, const std::vector<Line>& lines) {
  for (const Line& line : lines) showLine(con, line);
}

void printLines(PrinterPort& printer, const std::vector<Line>& lines) {
  for (const Line& line : lines) printLine(printer, line);
}

std::string placedLineText(const Line& line, int width) {
  std::string out;
  const auto limit = static_cast<std::size_t>(std::max(width, 0));
  for (const auto& item : line) {
    const auto column = static_cast<std::size_t>(std::max(item.column, 1) - 1);
    if (column >= limit) break;
    if (out.size() > column) {
      if (out.back() != ' ') out += ' ';
    } else {
      out.resize(column, ' ');
    }
    out += item.text;
    if (out.size() >= limit) break;
  }
  if (out.size() > limit) out.resize(limit);
  return out;
}

std::string_view placedLineText(const RowItems& row, int width, std::span<char> room) {
  const auto limit = static_cast<std::size_t>(std::max(width, 0));
  auto* const out = reinterpret_cast<std::uint8_t*>(room.data());
  const auto columnOf = [&](std::size_t i) { return static_cast<std::size_t>(std::max(row[i].column, 1) - 1); };
  if (row.size() > 0 && row.holdsRow()) {
    // The row held, after the blanks before its first item, up to the
    // first item at or past the width (dropped with the blanks before it)
    // and cut at the width.
    const std::string_view text = row.rowText();
    const std::size_t lead = columnOf(0);
    std::size_t end = lead + text.size();
    if (static_cast<std::size_t>(row.furthestColumn() - 1) >= limit) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (columnOf(i) >= limit) {
          end = i == 0 ? 0 : lead + row.before(i);
          break;
        }
      }
    }
    end = std::min(end, limit);
    if (lead == 0) return text.substr(0, end);
    const std::size_t blanks = std::min(lead, end);
    fillRun(out, blanks, ' ');
    copyRun(out + blanks, text.data(), end - blanks);
    return {room.data(), end};
  }
  // A row its room does not hold (a figure far past its mask): the rule
  // itself, item by item.
  Line line;
  for (const PlacedText item : row) line.push_back({item.column, std::string(item.text)});
  const std::string text = placedLineText(line, width);
  std::copy(text.begin(), text.end(), room.begin());
  return {room.data(), text.size()};
}

namespace {

// The row's text for `width`, in a room on the stack unless the width is
// more than it holds.
template <typename Use>
void withRowText(const RowItems& row, int width, const Use& use) {
  std::array<char, 256> room;
  if (width <= static_cast<int>(room.size())) {
    use(placedLineText(row, width, room));
  } else {
    std::string wide(static_cast<std::size_t>(width), ' ');
    use(placedLineText(row, width, wide));
  }
}

}  // namespace

void showRow(Console& con, const Line& line) {
  con.print(placedLineText(line, con.screen().columns()));
  con.newLine();
}

void showRow(Console& con, const RowItems& row) {
  withRowText(row, con.screen().columns(), [&](std::string_view text) { con.print(text); });
  con.newLine();
}

void printRow(PrinterPort& printer, const Line& line) {
  printer.print(placedLineText(line, printer.width()));
  printer.endLine();
}

void printRow(PrinterPort& printer, const RowItems& row) {
  withRowText(row, printer.width(), [&](std::string_view text) { printer.print(text); });
  printer.endLine();
}

void showRows(Console& con, const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (line.empty())
      con.newLine();
    else
      showRow(con, line);
  }
}

void printRows(PrinterPort& printer, const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (line.empty())
      printer.endLine();
    else
      printRow(printer, line);
  }
}

void ScreenPager::beforeRecord() {
  const Pause& pause = paused_ ? later_ : first_;
  if (rows_ < pause.after) return;
  con_.waitForEnter(pause.prompt, pause.questionMark);
  paused_ = true;
  rows_ = 0;
}

int paperAdvanceLines(long pageLines, long used, long reserve, long fewest) {
  const long lines = pageLines - used - reserve;
  return lines < fewest ? 0 : static_cast<int>(lines);
}

void paperAdvance(Console& con, PrinterPort& printer, int lines) {
  for (;;) {
    con.newLine();
    con.printLine("TO ADVANCE CONTINUOUS PAPER -- PRESS 1");
    con.print("IF USING SINGLE SHEET PAPER -- PRESS 2");
    const Key key = con.readMenuKey();
    if (key.code() == '1') {
      printer.blankLines(lines);
      break;
    }
    if (key.code() == '2') break;
    con.newLine();
    con.beep();
    con.printLine("ERROR");
  }
  con.newLine();
  con.clear();
}

}  // namespace kav
