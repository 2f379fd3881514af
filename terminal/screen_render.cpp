// Turns the screen model into terminal cells. Text mode is a one-to-one
// copy; the graphics modes squeeze their pixels into block characters, with
// the text grid drawn over the picture.
#include <algorithm>
#include <array>
#include <utility>

#include "records/cp437.h"
#include "terminal/screen.h"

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

// How the lit pixels of an 8 x 8 cell of the two-colour mode lie.
struct CellPixels {
  int lit = 0;
  int top = 0;     // lit in the upper four rows
  int bottom = 0;  // and in the lower four
  bool leftRuns = true;   // every row lit from its left edge, or not at all
  bool rightRuns = true;  // every row lit up to its right edge, or not at all
  int widestLeft = 0;
  int widestRight = 0;
};

CellPixels cellPixels(const PixelCanvas* canvas, int row, int col) {
  const int x0 = col * kCellPixels;
  const int y0 = row * kCellPixels;
  CellPixels out;
  for (int dy = 0; dy < kCellPixels; ++dy) {
    int lit = 0;
    int left = 0;
    int right = 0;
    for (int dx = 0; dx < kCellPixels; ++dx) {
      if (pixel(canvas, x0 + dx, y0 + dy) == 0) {
        right = 0;
        continue;
      }
      ++lit;
      ++right;
      if (left == dx) ++left;
    }
    if (lit != left) out.leftRuns = false;
    if (lit != right) out.rightRuns = false;
    out.widestLeft = std::max(out.widestLeft, left);
    out.widestRight = std::max(out.widestRight, right);
    out.lit += lit;
    (dy < kCellPixels / 2 ? out.top : out.bottom) += lit;
  }
  return out;
}

// U+258F (one eighth) to U+2588 (full block) for 1 to 8 eighths lit from
// the left.
char32_t leftEighths(int eighths) { return static_cast<char32_t>(0x2590 - eighths); }

// A cell of the two-colour mode. The risk bars are horizontal runs, so a
// cell they end in gets an eighth block, one eighth per pixel: from the
// left as it is, from the right (a bar drawn leftwards) as the unlit part
// from the left in inverted colours. Anything else is approximated by
// full or half blocks.
RenderedCell cell640(const PixelCanvas* canvas, int row, int col) {
  const CellPixels p = cellPixels(canvas, row, col);
  RenderedCell out{U' ', kGraphicsFg, kGraphicsBg};
  if (p.lit == 0) return out;
  if (p.leftRuns) {
    out.glyph = leftEighths(p.widestLeft);
  } else if (p.rightRuns) {
    out = {leftEighths(kCellPixels - p.widestRight), kGraphicsBg, kGraphicsFg};
  } else if (p.lit > kCellPixels * kCellPixels / 2) {
    out.glyph = U'\u2588';
  } else {
    out.glyph = p.top >= p.bottom ? U'\u2580' : U'\u2584';
  }
  return out;
}

// A character of the two-colour mode's grid, on top of the picture: over a
// cell at least half lit (a bar running under a label or a figure) it
// shows inverted, so both stay visible.
RenderedCell textCell640(std::uint8_t ch, const PixelCanvas* canvas, int row, int col) {
  RenderedCell out = textCell(ch);
  const int lit = cellPixels(canvas, row, col).lit;
  if (2 * lit >= kCellPixels * kCellPixels) std::swap(out.fg, out.bg);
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
          const Cell cell = screen.cell(r + 1, c + 1);
          target = {cp437ToUnicode(cell.ch), cell.fg, cell.bg};
          break;
        }
        case ScreenMode::Graphics640: {
          const std::uint8_t ch = screen.cell(r + 1, c + 1).ch;
          target = isBlank(ch) ? cell640(canvas, r, c) : textCell640(ch, canvas, r, c);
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
