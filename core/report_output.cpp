// Placed lines, screen paging and the paper advance.
#include "core/report_output.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace kav {

namespace {

template <typename Items>
void showItems(Console& con, const Items& line) {
  for (const auto& item : line) con.at(item.column, item.text);
  con.newLine();
}

// The bytes placing each item at its column would send, as one piece, when
// the line goes out as placed: no item begins left of where the line has
// come to (which would end the line there) and the whole fits the width
// (so no line is broken). Nothing otherwise.
template <typename Items>
std::optional<std::string_view> placedInOnePiece(const PrinterPort& printer, const Items& line,
                                                 std::array<char, 256>& room) {
  const int width = std::min(printer.width(), static_cast<int>(room.size()));
  int column = printer.column();
  std::size_t used = 0;
  for (const auto& item : line) {
    const int at = std::max(item.column, 1);
    if (column > at) return std::nullopt;
    const auto text = std::string_view(item.text);
    if (at - 1 + static_cast<long>(text.size()) > width) return std::nullopt;
    std::fill_n(room.data() + used, at - column, ' ');
    used += static_cast<std::size_t>(at - column);
    std::copy(text.begin(), text.end(), room.data() + used);
    used += text.size();
    column = at + static_cast<int>(text.size());
  }
  return std::string_view(room.data(), used);
}

template <typename Items>
void printItems(PrinterPort& printer, const Items& line) {
  const PrinterPort::LineHold whole(printer);
  // A report line is sent whole where it can be: item by item it was some
  // twenty calls into the port, the larger part of printing a report.
  std::array<char, 256> room;
  if (const auto piece = placedInOnePiece(printer, line, room)) {
    printer.print(*piece);
  } else {
    for (const auto& item : line) printer.at(item.column, item.text);
  }
  printer.endLine();
}

}  // namespace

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

void showRow(Console& con, const Line& line) {
  con.print(placedLineText(line, con.screen().columns()));
  con.newLine();
}

void printRow(PrinterPort& printer, const Line& line) {
  printer.print(placedLineText(line, printer.width()));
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
