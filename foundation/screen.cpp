// The screen model: placement, wrapping and scrolling of text in CP437
// cells, as every screen of the programs relies on them.
#include "foundation/screen.h"

#include <algorithm>

#include "foundation/cp437.h"

namespace kav {

Screen::Screen() { clear(); }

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
}

void Screen::setColours(std::uint8_t fg, std::uint8_t bg, std::uint8_t border) {
  setColours(fg, bg);
  colours_.border = border & 15;
}

void Screen::clear() {
  for (auto& row : cells_) row.fill(Cell{' ', colours_.fg, colours_.bg});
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

Cell& Screen::at(int row, int col) { return cells_[row - 1][col - 1]; }

const Cell& Screen::cell(int row, int col) const {
  static const Cell kOutside{};
  if (row < 1 || row > kRows || col < 1 || col > kMaxColumns) return kOutside;
  return cells_[row - 1][col - 1];
}

void Screen::scrollUp() {
  std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
  cells_.back().fill(Cell{' ', colours_.fg, colours_.bg});
  if (canvas_) {
    // Text scrolls by one 8-pixel row; so does the picture under it.
    PixelCanvas& c = *canvas_;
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

void Screen::putChar(std::uint8_t ch) {
  if (pendingWrap_) newLine();
  at(row_, column_) = Cell{ch, colours_.fg, colours_.bg};
  if (column_ == columns()) {
    pendingWrap_ = true;
  } else {
    ++column_;
  }
}

void Screen::put(std::string_view cp437) {
  for (char c : cp437) putChar(static_cast<std::uint8_t>(c));
}

void Screen::tab(int col) {
  col = std::clamp(col, 1, columns());
  if (column() > col) newLine();
  while (column() < col) putChar(' ');
}

void Screen::blanks(int count) {
  for (int i = 0; i < count; ++i) putChar(' ');
}

void Screen::backspace() {
  if (pendingWrap_) {
    pendingWrap_ = false;
  } else if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = columns();
  } else {
    return;
  }
  at(row_, column_) = Cell{' ', colours_.fg, colours_.bg};
}

void Screen::appendRowText(std::string& out, int row) const {
  const int cols = columns();
  int last = 0;
  for (int c = 1; c <= cols; ++c)
    if (cell(row, c).ch != ' ' && cell(row, c).ch != 0) last = c;
  // At most three UTF-8 bytes a cell; printable ASCII is its own UTF-8 and
  // the table is for the rest.
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(last) * 3);
  char* p = out.data() + start;
  for (int c = 1; c <= last; ++c) {
    const std::uint8_t ch = cell(row, c).ch;
    if (ch >= 0x20 && ch < 0x7F) {
      *p++ = static_cast<char>(ch);
    } else {
      std::string encoded;
      appendUtf8(encoded, cp437ToUnicode(ch));
      p = std::copy(encoded.begin(), encoded.end(), p);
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
  out.reserve(static_cast<std::size_t>(kRows) * 81);
  for (int r = 1; r <= kRows; ++r) {
    appendRowText(out, r);
    out += '\n';
  }
  return out;
}

}  // namespace kav
