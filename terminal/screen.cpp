// The screen model: placement, wrapping and scrolling of text in CP437
// cells, as every screen of the programs relies on them.
#include "terminal/screen.h"

#include <algorithm>
#include <cstring>

#include "records/cp437.h"
#include "terminal/byte_runs.h"

namespace kav {

Screen::Screen() { clear(); }

Screen::Row Screen::blankRow(const Colours& colours) {
  Row row;
  row.chars.fill(' ');
  row.colours.fill(colourByte(colours.fg, colours.bg));
  row.soleColour = colourByte(colours.fg, colours.bg);
  return row;
}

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
  blank_ = blankRow(colours_);
}

void Screen::setColours(std::uint8_t fg, std::uint8_t bg, std::uint8_t border) {
  setColours(fg, bg);
  colours_.border = border & 15;
}

void Screen::clear() {
  for (auto& row : cells_) row = blank_;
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

// `count` cells from `col` of `row` take `ch` in the current colours.
void Screen::fill(int row, int col, std::size_t count, std::uint8_t ch) {
  Row& r = rowAt(row);
  const auto at = static_cast<std::size_t>(col - 1);
  fillRun(r.chars.data() + at, count, ch);
  r.paint(at, count, colourByte());
}

Cell Screen::cell(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kMaxColumns) return Cell{};
  const Row& r = rowAt(row);
  const auto at = static_cast<std::size_t>(col - 1);
  const std::uint8_t colours = r.colours[at];
  return Cell{r.chars[at], static_cast<std::uint8_t>(colours & 15), static_cast<std::uint8_t>(colours >> 4)};
}

void Screen::scrollUp() {
  if (++top_ == kRows) top_ = 0;
  rowAt(kRows) = blank_;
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
  fill(row_, column_, 1, ch);
  if (column_ == columns()) {
    pendingWrap_ = true;
  } else {
    ++column_;
  }
}

// A run of characters goes into the current row at once, up to its end.
void Screen::put(std::string_view cp437) {
  // The usual case, a run that ends before the row does, without the loop.
  if (!pendingWrap_ && cp437.size() < static_cast<std::size_t>(columns() - column_ + 1)) {
    Row& row = rowAt(row_);
    const auto at = static_cast<std::size_t>(column_ - 1);
    copyRun(row.chars.data() + at, cp437.data(), cp437.size());
    row.paint(at, cp437.size(), colourByte());
    column_ += static_cast<int>(cp437.size());
    return;
  }
  putWrapping(cp437);
}

void Screen::putWrapping(std::string_view cp437) {
  while (!cp437.empty()) {
    if (pendingWrap_) newLine();
    const auto room = static_cast<std::size_t>(columns() - column_ + 1);
    const std::size_t count = std::min(room, cp437.size());
    Row& row = rowAt(row_);
    const auto at = static_cast<std::size_t>(column_ - 1);
    copyRun(row.chars.data() + at, cp437.data(), count);
    row.paint(at, count, colourByte());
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
  if (!pendingWrap_ && column_ <= col) {
    // The usual case, the next item further along the same row: no wrap
    // can come of it.
    if (column_ < col) fill(row_, column_, static_cast<std::size_t>(col - column_), ' ');
    column_ = col;
    return;
  }
  if (column() > col) newLine();
  blanks(col - column());
}

void Screen::blanks(int count) {
  while (count > 0) {
    if (pendingWrap_) newLine();
    const int run = std::min(count, columns() - column_ + 1);
    fill(row_, column_, static_cast<std::size_t>(run), ' ');
    count -= run;
    if (column_ + run > columns()) {
      column_ = columns();
      pendingWrap_ = true;
    } else {
      column_ += run;
    }
  }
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
  fill(row_, column_, 1, ' ');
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

// Whether every byte is in 0x20 ... 0x7E, eight at a time: a byte outside
// sets its top bit in the byte itself (0x80 and up), in itself plus one
// (0x7F) or in itself less 0x20 (below 0x20). A carry or borrow starts only
// at such a byte, so it cannot hide the first of them.
bool printableAscii(const std::uint8_t* bytes, std::size_t count) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kTops = 0x8080808080808080;
  std::size_t i = 0;
  std::uint64_t outside = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i, sizeof w);
    outside |= (w | (w + kOnes) | (w - 0x20 * kOnes)) & kTops;
  }
  for (; i < count; ++i) outside |= bytes[i] < 0x20 || bytes[i] >= 0x7F;
  return outside == 0;
}

}  // namespace

void Screen::appendRowText(std::string& out, int row) const {
  if (row < 1 || row > kRows) return;
  makeRowText(out, rowAt(row));
}

void Screen::makeRowText(std::string& out, const Row& row) const {
  const std::uint8_t* chars = row.chars.data();
  auto last = static_cast<std::size_t>(columns());
  // Blanks eight at a time first: many rows are blank, or nearly.
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020;
  for (std::uint64_t w; last >= 8 && (std::memcpy(&w, chars + last - 8, sizeof w), w == kEightBlanks);) last -= 8;
  while (last > 0 && (chars[last - 1] == ' ' || chars[last - 1] == 0)) --last;
  // Most rows are printable ASCII, which is its own UTF-8: one append.
  if (printableAscii(chars, last)) {
    out.append(reinterpret_cast<const char*>(chars), last);
    return;
  }
  // At most three UTF-8 bytes a cell.
  const std::size_t start = out.size();
  out.resize(start + last * 3);
  char* p = out.data() + start;
  const Utf8Of& table = utf8Table();
  for (std::size_t c = 0; c < last; ++c) {
    const std::uint8_t ch = chars[c];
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
  out.reserve(static_cast<std::size_t>(kRows) * 81);
  for (int r = 1; r <= kRows; ++r) {
    appendRowText(out, r);
    out += '\n';
  }
  return out;
}

}  // namespace kav
