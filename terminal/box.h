// Boxed menus in the PC line-drawing characters: a box is its left column
// and inner width; every row is exactly that wide between its edges.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "terminal/console.h"

namespace kav {

std::string boxTop(int width);
std::string boxSeparator(int width);
std::string boxBottom(int width);
// Edges around the content, padded with blanks or cut to `width`.
std::string boxRow(std::string_view content, int width);

class Box {
 public:
  Box(Console& console, int column, int width) : console_(console), column_(column), width_(width) {}

  int column() const { return column_; }
  int width() const { return width_; }
  int rightEdge() const { return column_ + width_ + 1; }

  void top() { line(boxTop(width_)); }
  void separator() { line(boxSeparator(width_)); }
  void bottom() { line(boxBottom(width_)); }
  void empty() { row(""); }
  void row(std::string_view content) { line(boxRow(content, width_)); }
  // Items placed at absolute screen columns inside the row.
  void rowAt(std::initializer_list<std::pair<int, std::string_view>> items);
  void rowAt(int column, std::string_view text) { rowAt({{column, text}}); }

 private:
  void line(const std::string& text);

  Console& console_;
  int column_;
  int width_;
};

// The content of a row whose items stand at absolute columns.
std::string boxRowText(int boxColumn, int width,
                       std::initializer_list<std::pair<int, std::string_view>> items);

// A boxed menu as data: its lines between the top and bottom edges.
struct MenuLine {
  enum class Kind { Row, Separator, RowAt, Slot };
  Kind kind = Kind::Row;
  std::string_view text;  // Row and RowAt: the content; Slot: a prefix
  int value = 0;          // RowAt: the text's screen column; Slot: which value follows the prefix
};

constexpr MenuLine menuRow(std::string_view text) { return {MenuLine::Kind::Row, text, 0}; }
constexpr MenuLine menuEmpty() { return {MenuLine::Kind::Row, {}, 0}; }
constexpr MenuLine menuSeparator() { return {MenuLine::Kind::Separator, {}, 0}; }
constexpr MenuLine menuRowAt(int column, std::string_view text) { return {MenuLine::Kind::RowAt, text, column}; }
// A row made at drawing time: the prefix and the `index`th value given.
constexpr MenuLine menuSlot(std::string_view prefix, int index = 0) { return {MenuLine::Kind::Slot, prefix, index}; }

struct BoxedMenu {
  int column;
  int width;
  std::span<const MenuLine> lines;
};

// Draws the box line by line from the cursor's line on; `values` fill the
// slots.
void drawBoxedMenu(Console& console, const BoxedMenu& menu, std::span<const std::string> values = {});
// The lines from `first` on and the bottom edge, without the top: what a
// menu shows again below a message.
void drawBoxedMenuFrom(Console& console, const BoxedMenu& menu, std::size_t first,
                       std::span<const std::string> values = {});

}  // namespace kav
