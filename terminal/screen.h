// The 80 x 25 text screen as a model: CP437 cells with colours, a cursor
// and the placement rules every screen uses. Graphics modes keep a pixel
// canvas beside a text grid (40 or 80 columns of 8 x 8 cells).
// Nothing here talks to a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/byte_runs.h"
#include "terminal/canvas.h"

namespace kav {

enum class ScreenMode { Text, Graphics320, Graphics640 };

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

struct Colours {
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  std::uint8_t border = 0;  // kept in state only: a terminal has no border
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kMaxColumns = 80;

  Screen();

  ScreenMode mode() const { return mode_; }
  // Switching mode clears the screen; graphics modes get a blank canvas.
  void setMode(ScreenMode mode);
  int columns() const { return mode_ == ScreenMode::Graphics320 ? 40 : 80; }
  PixelCanvas* canvas() { return canvas_ ? &*canvas_ : nullptr; }
  const PixelCanvas* canvas() const { return canvas_ ? &*canvas_ : nullptr; }

  const Colours& colours() const { return colours_; }
  void setColours(std::uint8_t fg, std::uint8_t bg);
  void setColours(std::uint8_t fg, std::uint8_t bg, std::uint8_t border);

  // Blanks every cell in the current colours; cursor to row 1, column 1.
  void clear();

  int row() const { return row_; }
  // The column the next character goes to (1-based).
  int column() const { return pendingWrap_ ? columns() + 1 : column_; }
  void locate(int row, int column);

  // Writes CP437 text at the cursor; past the last column it continues on
  // the next row; below the last row the screen scrolls up.
  void put(std::string_view cp437);
  void putChar(std::uint8_t ch);
  // Moves to `col`; when the cursor is already beyond it, to that column of
  // the next line.
  void tab(int col);
  // tab(col) and put(text) in one. The usual case, text placed after the
  // cursor on its row and ending before the row does (a report row's
  // text), is one copy with the blanks before it; anything else goes
  // through tab and put.
  void putAt(int col, std::string_view cp437);
  void blanks(int count);
  // Ends the line: cursor to column 1 of the next row (scrolling).
  void newLine();
  // Erases the character left of the cursor (line editing).
  void backspace();

  Cell cell(int row, int col) const;
  // One row as UTF-8, trailing blanks removed.
  std::string rowText(int row) const;
  void appendRowText(std::string& out, int row) const;
  // The whole screen as 25 lines of rowText, each ended by '\n'.
  std::string text() const;

 private:
  void scrollUp();
  void putWrapping(std::string_view cp437);
  void fill(int row, int col, std::size_t count, std::uint8_t ch);

  // A row as its characters and, apart, their colours (foreground in the
  // low four bits, background in the high): a run of text is then one copy
  // and one fill, and a row's text is read straight from its characters.
  struct Row {
    std::array<std::uint8_t, kMaxColumns> chars;
    std::array<std::uint8_t, kMaxColumns> colours;
    // The colour byte of every cell while they are all alike (as a cleared
    // or scrolled-in row is), else kMixed: a run in that colour, the usual
    // case, then leaves the colours as they are.
    static constexpr int kMixed = -1;
    int soleColour = kMixed;
    // `count` cells from `at` take `colour`.
    void paint(std::size_t at, std::size_t count, std::uint8_t colour) {
      if (soleColour == colour) return;
      fillRun(colours.data() + at, count, colour);
      soleColour = count == colours.size() ? colour : kMixed;
    }
  };
  static std::uint8_t colourByte(std::uint8_t fg, std::uint8_t bg) { return static_cast<std::uint8_t>(fg | bg << 4); }
  std::uint8_t colourByte() const { return colourByte(colours_.fg, colours_.bg); }
  void makeRowText(std::string& out, const Row& row) const;

  ScreenMode mode_ = ScreenMode::Text;
  // Row 1 to kRows; top_ is below kRows, so one wrap at most (no division
  // for every run placed on the screen).
  std::size_t slotOf(int row) const {
    const int slot = top_ + row - 1;
    return static_cast<std::size_t>(slot >= kRows ? slot - kRows : slot);
  }
  Row& rowAt(int row) { return cells_[slotOf(row)]; }
  const Row& rowAt(int row) const { return cells_[slotOf(row)]; }

  static Row blankRow(const Colours& colours);

  // A ring of rows: scrolling moves where row 1 is instead of the cells.
  std::array<Row, kRows> cells_{};
  // A row of blanks in the current colours, copied in by clearing and
  // scrolling.
  Row blank_ = blankRow(Colours{});
  int top_ = 0;
  std::optional<PixelCanvas> canvas_;
  Colours colours_{};
  int row_ = 1;
  int column_ = 1;
  bool pendingWrap_ = false;  // last column written; next char wraps
};

// Terminal rendering of the model: for text modes each cell as it is; for
// graphics modes the canvas in block characters with the text grid over it.
struct RenderedCell {
  char32_t glyph = U' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
};
using RenderedScreen = std::vector<std::vector<RenderedCell>>;  // 25 x 80

RenderedScreen renderScreen(const Screen& screen);

// Cell offsets on the row, unsigned: a column below 1 is then an offset
// past the row, and the usual case is known to lie within it.
inline void Screen::putAt(int col, std::string_view cp437) {
  const auto width = static_cast<std::size_t>(columns());
  const auto from = static_cast<std::size_t>(column_ - 1);
  const std::size_t at = static_cast<std::size_t>(col) - 1;
  if (pendingWrap_ || at < from || at >= width || cp437.size() > width - 1 - at) {
    tab(col);
    put(cp437);
    return;
  }
  Row& row = rowAt(row_);
  fillRun(row.chars.data() + from, at - from, ' ');
  copyRun(row.chars.data() + at, cp437.data(), cp437.size());
  row.paint(from, at - from + cp437.size(), colourByte());
  column_ = col + static_cast<int>(cp437.size());
}

}  // namespace kav
