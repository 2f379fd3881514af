// The screen model: placement, wrapping and scrolling of text in CP437
// cells, as every screen of the programs relies on them.
#include "foundation/screen.h"

#include <algorithm>

#include "foundation/cp437.h"

namespace kav {

Screen::Screen() { clear(); }

Screen::Row Screen::blankRow(const Colours& colours) {
  Row row;
  row.fill(Cell{' ', colours.fg, colours.bg});
  return row;
}

// The canvas is replaced before clear(), so the new mode starts with an empty picture, blank cells
// and the cursor at the top left.
void Screen::setMode(ScreenMode mode) {
  mode_ = mode;
  switch (mode) {
    case ScreenMode::Text: canvas_.reset(); break;
    case ScreenMode::Graphics320: canvas_.emplace(320, 200); break;
    case ScreenMode::Graphics640: canvas_.emplace(640, 200); break;
  }
  clear();
}

void Screen::setColours(std::uint8_t fg, std::uint8_t bg) {
  colours_.fg = fg & 15;
  colours_.bg = bg & 15;
  // Kept ready for clear() and scrollUp() to copy. Cells already on the screen keep their old
  // colours.
  blank_ = blankRow(colours_);
}

void Screen::setColours(std::uint8_t fg, std::uint8_t bg, std::uint8_t border) {
  setColours(fg, bg);
  colours_.border = border & 15;
}

void Screen::clear() {
  for (auto& row : cells_) row = blank_;
  // The cached texts belong to the old cells and would otherwise still appear in dumps.
  for (auto& text : textOf_) text.reset();
  top_ = 0;
  if (canvas_) canvas_->clear();
  row_ = 1;
  column_ = 1;
  pendingWrap_ = false;
}

void Screen::locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  column_ = std::clamp(col, 1, columns());
  pendingWrap_ = false;
}

Cell& Screen::at(int row, int col) { return rowAt(row)[static_cast<std::size_t>(col - 1)]; }

// Outside positions give a shared default cell, so the returned reference stays valid. The limit
// is kMaxColumns, not the current mode's width.
const Cell& Screen::cell(int row, int col) const {
  static const Cell kOutside{};
  if (row < 1 || row > kRows || col < 1 || col > kMaxColumns) return kOutside;
  return rowAt(row)[static_cast<std::size_t>(col - 1)];
}

void Screen::scrollUp() {
  // The rows form a ring: moving top_ scrolls without copying cells. The slot that held the first
  // row becomes the last one, so it must be blanked.
  top_ = (top_ + 1) % kRows;
  rowAt(kRows) = blank_;
  if (canvas_) {
    // Text scrolls by one 8-pixel row; so does the picture under it.
    PixelCanvas& c = *canvas_;
    // Going downwards, each line is read from 8 below before that one is overwritten. The last 8
    // lines become 0.
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) c.set(x, y, y + 8 < c.height() ? c.at(x, y + 8) : 0);
  }
}

void Screen::newLine() {
  pendingWrap_ = false;
  column_ = 1;
  if (row_ == kRows) {
    scrollUp();
  } else {
    ++row_;
  }
}

// Filling the last column only notes a pending wrap; the next character makes the new line. So a
// character in the bottom right corner does not scroll the screen by itself.
void Screen::putChar(std::uint8_t ch) {
  if (pendingWrap_) newLine();
  at(row_, column_) = Cell{ch, colours_.fg, colours_.bg};
  if (column_ == columns()) {
    pendingWrap_ = true;
  } else {
    ++column_;
  }
}

// A run of characters goes into the current row at once, up to its end.
void Screen::put(std::string_view cp437) {
  while (!cp437.empty()) {
    if (pendingWrap_) newLine();
    // With 80 columns and the cursor at 78, "ABCDE" has room for 3: "ABC" ends the row with a wrap
    // pending, then the next round starts a new line and puts "DE", leaving the cursor at column
    // 3.
    const auto room = static_cast<std::size_t>(columns() - column_ + 1);
    const std::size_t count = std::min(room, cp437.size());
    // Taken anew each round, since newLine() changes the row and may scroll.
    Cell* cell = &at(row_, column_);
    // In locals: a store through a byte may alias the colours.
    const std::uint8_t fg = colours_.fg;
    const std::uint8_t bg = colours_.bg;
    const char* text = cp437.data();
    for (std::size_t i = 0; i < count; ++i) cell[i] = Cell{static_cast<std::uint8_t>(text[i]), fg, bg};
    cp437.remove_prefix(count);
    if (count == room) {
      column_ = columns();
      pendingWrap_ = true;
    } else {
      column_ += static_cast<int>(count);
    }
  }
}

void Screen::tab(int col) {
  col = std::clamp(col, 1, columns());
  // After the new line the column is 1, so the blanks below start from the left edge. They
  // overwrite the cells they pass.
  if (column() > col) newLine();
  blanks(col - column());
}

void Screen::blanks(int count) {
  static constexpr std::string_view kBlanks = "                                                                                ";
  static_assert(kBlanks.size() == kMaxColumns);
  // A zero or negative count, as from tab() to the current column, writes nothing.
  while (count > 0) {
    const int run = std::min(count, kMaxColumns);
    put(kBlanks.substr(0, static_cast<std::size_t>(run)));
    count -= run;
  }
}

void Screen::backspace() {
  if (pendingWrap_) {
    // The cursor still stands on the character just written in the last column, so dropping the
    // wrap is the whole step back.
    pendingWrap_ = false;
  } else if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    // From column 1 it goes to the last column of the row above, whatever that row holds. At the
    // top left nothing changes.
    --row_;
    column_ = columns();
  } else {
    return;
  }
  at(row_, column_) = Cell{' ', colours_.fg, colours_.bg};
}

namespace {

// The UTF-8 of every CP437 byte, made once: dumps turn every cell into it.
struct Utf8Of {
  std::array<std::array<char, 3>, 256> bytes{};
  std::array<std::uint8_t, 256> length{};
};

const Utf8Of& utf8Table() {
  static const Utf8Of table = [] {
    Utf8Of t;
    for (int b = 0; b < 256; ++b) {
      std::string encoded;
      appendUtf8(encoded, cp437ToUnicode(static_cast<std::uint8_t>(b)));
      const auto i = static_cast<std::size_t>(b);
      t.length[i] = static_cast<std::uint8_t>(encoded.size());
      std::copy(encoded.begin(), encoded.end(), t.bytes[i].begin());
    }
    return t;
  }();
  return table;
}

}  // namespace

void Screen::appendRowText(std::string& out, int row) const {
  if (row < 1 || row > kRows) return;
  // Cached by storage slot rather than row number, so rows that merely move up in a scroll keep
  // their text.
  std::optional<std::string>& text = textOf_[slotOf(row)];
  if (!text) {
    text.emplace();
    makeRowText(*text, rowAt(row));
  }
  out += *text;
}

void Screen::makeRowText(std::string& out, const Row& cells) const {
  auto last = static_cast<std::size_t>(columns());
  while (last > 0 && (cells[last - 1].ch == ' ' || cells[last - 1].ch == 0)) --last;
  // At most three UTF-8 bytes a cell; printable ASCII is its own UTF-8.
  const std::size_t start = out.size();
  // Sized for the worst case so the loop can write through a plain pointer, then cut to what was
  // used: "A" and "é" reserve 6 bytes and keep 3.
  out.resize(start + last * 3);
  char* p = out.data() + start;
  const Utf8Of& table = utf8Table();
  for (std::size_t c = 0; c < last; ++c) {
    const std::uint8_t ch = cells[c].ch;
    if (ch >= 0x20 && ch < 0x7F) {
      *p++ = static_cast<char>(ch);
    } else {
      const auto& bytes = table.bytes[ch];
      for (std::uint8_t i = 0; i < table.length[ch]; ++i) *p++ = bytes[i];
    }
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string Screen::rowText(int row) const {
  std::string out;
  appendRowText(out, row);
  return out;
}

std::string Screen::text() const {
  std::string out;
  // Room for 80 one-byte cells and a line end per row; rows with longer UTF-8 may still make the
  // string grow.
  out.reserve(static_cast<std::size_t>(kRows) * 81);
  for (int r = 1; r <= kRows; ++r) {
    appendRowText(out, r);
    out += '\n';
  }
  return out;
}

}  // namespace kav
