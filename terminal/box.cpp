// Box pieces.
#include "terminal/box.h"

#include <algorithm>

#include "records/cp437.h"

namespace kav {

// Builds each box line as a string, an inner part of the given width between two edges, and Box
// writes it at its left column. The menu functions pass a table of MenuLine entries to drawLines,
// which picks the Box call for each kind and closes with the bottom edge. Each piece ends its own
// line, so the order of the calls is the order on the screen.
std::string boxTop(int width) {
  return box::kTopLeft + std::string(static_cast<std::size_t>(width), box::kHorizontal) + box::kTopRight;
}

std::string boxSeparator(int width) {
  return box::kSeparatorLeft + std::string(static_cast<std::size_t>(width), box::kDouble) +
         box::kSeparatorRight;
}

std::string boxBottom(int width) {
  return box::kBottomLeft + std::string(static_cast<std::size_t>(width), box::kHorizontal) +
         box::kBottomRight;
}

std::string boxRow(std::string_view content, int width) {
  std::string inner(content.substr(0, static_cast<std::size_t>(width)));
  // After the cut above, this only pads: at width 5, "ABCDEFG" has become "ABCDE", and "AB" gains
  // three blanks.
  inner.resize(static_cast<std::size_t>(width), ' ');
  return box::kVertical + inner + box::kVertical;
}

std::string boxRowText(int boxColumn, int width,
                       std::initializer_list<std::pair<int, std::string_view>> items) {
  std::string content(static_cast<std::size_t>(width), ' ');
  for (const auto& [column, text] : items) {
    // The left edge stands at boxColumn itself, so inner position 0 is one column further right:
    // column 34 in a box at 9 gives 34 - 9 - 1 = 24.
    const int offset = column - boxColumn - 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int pos = offset + static_cast<int>(i);
      // Clipping goes by character, so a text that crosses an edge loses only the part outside.
      // Where items overlap, the later one wins.
      if (pos >= 0 && pos < width) content[static_cast<std::size_t>(pos)] = text[i];
    }
  }
  return content;
}

void Box::rowAt(std::initializer_list<std::pair<int, std::string_view>> items) {
  row(boxRowText(column_, width_, items));
}

void Box::line(const std::string& text) {
  console_.at(column_, text);
  console_.newLine();
}

namespace {

void drawLines(Box& box, std::span<const MenuLine> lines, std::span<const std::string> values) {
  for (const MenuLine& line : lines) {
    switch (line.kind) {
      case MenuLine::Kind::Row: box.row(line.text); break;
      case MenuLine::Kind::Separator: box.separator(); break;
      case MenuLine::Kind::RowAt: box.rowAt(line.value, line.text); break;
      case MenuLine::Kind::Slot: {
        const auto index = static_cast<std::size_t>(line.value);
        // A slot whose index has no value shows its prefix alone.
        box.row(std::string(line.text) + (index < values.size() ? values[index] : std::string()));
        break;
      }
    }
  }
  box.bottom();
}

}  // namespace

void drawBoxedMenu(Console& console, const BoxedMenu& menu, std::span<const std::string> values) {
  Box box(console, menu.column, menu.width);
  box.top();
  drawLines(box, menu.lines, values);
}

void drawBoxedMenuFrom(Console& console, const BoxedMenu& menu, std::size_t first,
                       std::span<const std::string> values) {
  Box box(console, menu.column, menu.width);
  // subspan needs an offset no larger than the size; with the clamp, a first beyond the end draws
  // just the bottom edge.
  drawLines(box, menu.lines.subspan(std::min(first, menu.lines.size())), values);
}

}  // namespace kav
