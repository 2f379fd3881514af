// What every report shares: lines of items placed at columns, for the
// screen and the printer alike; the pauses of a listing on the screen; and
// the paper advance after a printed report.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "printer/printer.h"
#include "terminal/byte_runs.h"
#include "terminal/console.h"

namespace kav {

// Where a report goes; the screening and printing menus decide.
enum class ReportForm { Screen, Printer };

// One output line as items at columns (from 1), in order.
struct Placed {
  int column;
  std::string text;
};
using Line = std::vector<Placed>;

void showLine(Console& con, const Line& line);
void printLine(PrinterPort& printer, const Line& line);
// The same for a line written out in the call: no vector is made for it.
void showLine(Console& con, std::initializer_list<Placed> line);
void printLine(PrinterPort& printer, std::initializer_list<Placed> line);

// One item of a report row as it is made: the text is only read while the
// row copies it.
struct PlacedText {
  int column;
  std::string_view text;
};

// A report row's items held in place in one room: a row made for every
// record needs no allocation. The room holds the row as showRow places it:
// an item at or after the end of the one before stands at its column,
// blanks before it; one the row has already passed follows the texts
// before it, after a blank unless they end in one. While every item stands
// at its column that is also the row as showLine places it. Texts that
// outgrow the room (figures far past their masks) move to the heap.
class RowItems {
 public:
  static constexpr std::size_t kMaxItems = 9;
  template <std::size_t N>
    requires(N <= kMaxItems)
  [[gnu::always_inline]] explicit RowItems(PlacedText (&&items)[N]) {
    for (const PlacedText& item : items) add(item);
  }
  std::size_t size() const { return size_; }
  // The row as placed from its first item's column; empty when an item is
  // out of order or the row has outgrown its room.
  std::string_view placedText() const { return inOrder_ && !spilled_ ? std::string_view(room_, used_) : std::string_view(); }
  // Whether the room holds the row as showRow places it, from its first
  // item's column: not when the row has outgrown it.
  bool holdsRow() const { return rowHeld_ && !spilled_; }
  std::string_view rowText() const { return {room_, used_}; }
  // How much of that row comes before item i's blanks and text.
  std::size_t before(std::size_t i) const { return items_[i].before; }
  // The furthest column an item stands at (from 1).
  int furthestColumn() const { return furthest_; }
  PlacedText operator[](std::size_t i) const {
    const Item& item = items_[i];
    return {item.column, {(spilled_ ? long_.data() : room_) + item.first, item.size}};
  }

  // The items in order, as a Line's.
  class Iterator {
   public:
    Iterator(const RowItems& row, std::size_t i) : row_(&row), i_(i) {}
    PlacedText operator*() const { return (*row_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    const RowItems* row_;
    std::size_t i_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, size_}; }

 private:
  struct Item {
    int column;
    std::uint32_t first;
    std::uint32_t size;
    std::uint32_t before;
  };
  // Wider than any row of figures in their masks.
  static constexpr std::size_t kRoom = 128;

  [[gnu::always_inline]] void add(const PlacedText& item) {
    const std::size_t size = item.text.size();
    auto* const room = reinterpret_cast<std::uint8_t*>(room_);
    const int at = std::max(item.column, 1);
    if (size_ == 0) start_ = at;
    furthest_ = std::max(furthest_, at);
    const auto before = static_cast<std::uint32_t>(used_);
    // Where the item stands in the row as placed, the blanks before it
    // filled in; or, passed, after the texts before it.
    const auto placed = static_cast<std::size_t>(at - start_);
    if (spilled_) {
      inOrder_ = false;
    } else if (at >= start_ && placed >= used_) {
      if (placed + size <= kRoom) {
        fillRun(room + used_, placed - used_, ' ');
        used_ = placed;
      } else {
        inOrder_ = rowHeld_ = false;  // its blanks would outgrow the room
      }
    } else {
      inOrder_ = false;
      // After a blank unless the texts before end in one; before the first
      // text there are only the blanks before the first item's column.
      if (used_ > 0 && room_[used_ - 1] != ' ') {
        if (used_ < kRoom)
          room_[used_++] = ' ';
        else
          rowHeld_ = false;
      }
    }
    if (spilled_ || used_ + size > kRoom)
      addBeyondRoom(item.text);
    else
      copyRun(room + used_, item.text.data(), size);
    items_[size_++] = {item.column, static_cast<std::uint32_t>(used_), static_cast<std::uint32_t>(size), before};
    used_ += size;
  }
  // The texts so far and this one on the heap, where the rest follow.
  void addBeyondRoom(std::string_view text);

  std::array<Item, kMaxItems> items_;
  std::size_t size_ = 0;
  std::size_t used_ = 0;
  int start_ = 1;  // the first item's column
  int furthest_ = 1;
  bool inOrder_ = true;
  bool rowHeld_ = true;
  char room_[kRoom];
  bool spilled_ = false;
  std::string long_;
};
void showLine(Console& con, const RowItems& line);
void printLine(PrinterPort& printer, const RowItems& line);
// Lines in order, each placed as above; an empty line is a blank line.
void showLines(Console& con, const std::vector<Line>& lines);
void printLines(PrinterPort& printer, const std::vector<Line>& lines);

// A line that must stay one line whatever its figures: an item whose column
// the line has already passed (a figure in its "%" overflow form, a record
// number of three digits) follows after a blank instead of going to the
// next line, and the line is cut at `width` columns.
std::string placedLineText(const Line& line, int width);
// The same row for items held in a RowItems, with no allocation: the row
// its room holds, cut, or else the rule applied item by item into `room`,
// which holds at least `width` characters.
std::string_view placedLineText(const RowItems& row, int width, std::span<char> room);
// From column 1 of the current screen line; cut at the screen's width.
void showRow(Console& con, const Line& line);
void showRow(Console& con, const RowItems& row);
// From the printer's first column; cut at the printer's line width.
void printRow(PrinterPort& printer, const Line& line);
void printRow(PrinterPort& printer, const RowItems& row);
// Rows in order; an empty line is a blank line.
void showRows(Console& con, const std::vector<Line>& lines);
void printRows(PrinterPort& printer, const std::vector<Line>& lines);

// Pauses a listing on the screen: before a record, when `after` rows have
// been listed since the start (first pause) or the last pause (later
// ones), the prompt is shown and waited for.
class ScreenPager {
 public:
  struct Pause {
    int after;
    std::string_view prompt;
    bool questionMark;
  };

  ScreenPager(Console& con, Pause first, Pause later) : con_(con), first_(first), later_(later) {}
  ScreenPager(Console& con, Pause every) : ScreenPager(con, every, every) {}

  // Before each record is read, whether or not it is listed.
  void beforeRecord();
  void rowListed() { ++rows_; }

 private:
  Console& con_;
  Pause first_;
  Pause later_;
  bool paused_ = false;
  int rows_ = 0;
};

// The blank lines that complete a page of `pageLines` after `used` lines
// and `reserve` lines still to come; none when fewer than `fewest` remain.
int paperAdvanceLines(long pageLines, long used, long reserve, long fewest);

// The paper-advance choice on the screen: key 1 feeds `lines` blank lines,
// key 2 nothing; any other key is refused. Ends with the screen cleared.
void paperAdvance(Console& con, PrinterPort& printer, int lines);

}  // namespace kav
