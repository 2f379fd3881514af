// Turns the screen model into terminal cells. Text mode is a one-to-one
// copy; the graphics modes squeeze their pixels into block characters, with
// the text grid drawn over the picture.
#include <algorithm>
#include <array>

#include "foundation/cp437.h"
#include "foundation/screen.h"

namespace kav {

namespace {

constexpr int kTerminalColumns = 80;
constexpr int kCellPixels = 8;

// Both graphics modes show text and lit pixels in the hardware's fixed
// foreground on black; the text colours of the model (often 15 on 9 from the
// menus) do not apply there.
constexpr std::uint8_t kGraphicsFg = 15;
constexpr std::uint8_t kGraphicsBg = 0;

// The usual four-colour palette: black, cyan, magenta, white.
constexpr std::array<std::uint8_t, 4> kPalette320 = {0, 3, 5, 15};

bool isBlank(std::uint8_t ch) { return ch == ' ' || ch == 0; }

std::uint8_t pixel(const PixelCanvas* canvas, int x, int y) { return canvas ? canvas->at(x, y) : 0; }

RenderedCell textCell(std::uint8_t ch) { return {cp437ToUnicode(ch), kGraphicsFg, kGraphicsBg}; }

// An 8 x 8 cell of the two-colour mode. The risk bars are horizontal runs
// starting at the left of a cell, so those get eighth blocks, one step per
// pixel; anything else is approximated by full or half blocks.
RenderedCell cell640(const PixelCanvas* canvas, int row, int col) {
  const int x0 = col * kCellPixels;
  const int y0 = row * kCellPixels;
  bool leftAligned = true;
  int widest = 0;
  int top = 0;
  int bottom = 0;
  for (int dy = 0; dy < kCellPixels; ++dy) {
    int run = 0;
    int lit = 0;
    for (int dx = 0; dx < kCellPixels; ++dx) {
      if (pixel(canvas, x0 + dx, y0 + dy) == 0) continue;
      ++lit;
      if (run == dx) ++run;
    }
    if (lit != run) leftAligned = false;
    widest = std::max(widest, run);
    (dy < kCellPixels / 2 ? top : bottom) += lit;
  }
  RenderedCell out{U' ', kGraphicsFg, kGraphicsBg};
  if (top + bottom == 0) return out;
  if (leftAligned) {
    out.glyph = static_cast<char32_t>(0x2590 - widest);  // U+258F one eighth .. U+2588 full
  } else if (top + bottom > kCellPixels * kCellPixels / 2) {
    out.glyph = U'\u2588';
  } else {
    out.glyph = top >= bottom ? U'\u2580' : U'\u2584';
  }
  return out;
}

// The colour one half of a 4 x 8 terminal cell shows: its most frequent
// non-zero colour, so a one-pixel outline is not lost in the background.
// Ties go to the higher index, which is what outlines are drawn in.
std::uint8_t halfColour(const PixelCanvas* canvas, int x0, int y0) {
  std::array<int, 4> counts{};
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 4; ++dx) ++counts[pixel(canvas, x0 + dx, y0 + dy) & 3];
  std::uint8_t best = 0;
  for (std::uint8_t c = 1; c < 4; ++c)
    if (counts[c] > 0 && (best == 0 || counts[c] >= counts[best])) best = c;
  return best;
}

RenderedCell cell320(const PixelCanvas* canvas, int row, int terminalCol) {
  const int x0 = terminalCol * 4;
  const int y0 = row * kCellPixels;
  const std::uint8_t upper = halfColour(canvas, x0, y0);
  const std::uint8_t lower = halfColour(canvas, x0, y0 + 4);
  if (upper == 0 && lower == 0) return {U' ', kGraphicsFg, kGraphicsBg};
  return {U'\u2580', kPalette320[upper], kPalette320[lower]};
}

}  // namespace

RenderedScreen renderScreen(const Screen& screen) {
  RenderedScreen out(Screen::kRows, std::vector<RenderedCell>(kTerminalColumns));
  const PixelCanvas* canvas = screen.canvas();
  for (int r = 0; r < Screen::kRows; ++r) {
    for (int c = 0; c < kTerminalColumns; ++c) {
      RenderedCell& target = out[r][c];
      switch (screen.mode()) {
        case ScreenMode::Text: {
          const Cell& cell = screen.cell(r + 1, c + 1);
          target = {cp437ToUnicode(cell.ch), cell.fg, cell.bg};
          break;
        }
        case ScreenMode::Graphics640: {
          const std::uint8_t ch = screen.cell(r + 1, c + 1).ch;
          target = isBlank(ch) ? cell640(canvas, r, c) : textCell(ch);
          break;
        }
        case ScreenMode::Graphics320: {
          // A 40-column character takes the left of its two terminal cells.
          const std::uint8_t ch = screen.cell(r + 1, c / 2 + 1).ch;
          if (isBlank(ch)) {
            target = cell320(canvas, r, c);
          } else {
            target = c % 2 == 0 ? textCell(ch) : RenderedCell{U' ', kGraphicsFg, kGraphicsBg};
          }
          break;
        }
      }
    }
  }
  return out;
}

}  // namespace kav
