// Rendering of the screen model onto terminal cells: text cells as they are,
// and the block-character forms of both graphics canvases under their text.
#include <gtest/gtest.h>

#include "terminal/screen.h"

namespace kav {
namespace {

void expectCell(const RenderedCell& cell, char32_t glyph, int fg, int bg) {
  EXPECT_EQ(static_cast<std::uint32_t>(cell.glyph), static_cast<std::uint32_t>(glyph));
  EXPECT_EQ(cell.fg, fg);
  EXPECT_EQ(cell.bg, bg);
}

TEST(RenderScreen, AlwaysTwentyFiveByEighty) {
  for (ScreenMode mode : {ScreenMode::Text, ScreenMode::Graphics320, ScreenMode::Graphics640}) {
    Screen screen;
    screen.setMode(mode);
    const RenderedScreen out = renderScreen(screen);
    ASSERT_EQ(out.size(), 25u);
    for (const auto& row : out) EXPECT_EQ(row.size(), 80u);
  }
}

TEST(RenderScreen, TextCellsMapCp437AndKeepColours) {
  Screen screen;
  screen.setColours(14, 1);
  screen.locate(3, 80);
  screen.put("\xDB");
  screen.setColours(15, 9);
  screen.locate(25, 1);
  screen.put("\xC4" "a");
  const RenderedScreen out = renderScreen(screen);
  expectCell(out[2][79], U'\u2588', 14, 1);
  expectCell(out[24][0], U'\u2500', 15, 9);
  expectCell(out[24][1], U'a', 15, 9);
}

// One 8 x 8 cell of the 640 mode (screen row 11, column 21) holding one
// filled rectangle, and the glyph that cell renders as. A run lit up to the
// right edge (the end of a bar drawn leftwards) shows its unlit part as an
// eighth block in inverted colours, so it too is exact to the pixel.
TEST(RenderScreen, Graphics640CellsByTheirPixels) {
  struct Case {
    const char* what;
    int x1, y1, x2, y2;  // rectangle inside the cell, cell-relative
    char32_t glyph;
    bool inverted;
  };
  const Case cases[] = {
      {"empty", -1, -1, -1, -1, U' ', false},
      {"bar of 1", 0, 3, 0, 6, U'\u258F', false},
      {"bar of 3", 0, 3, 2, 6, U'\u258D', false},
      {"bar of 5", 0, 3, 4, 6, U'\u258B', false},
      {"bar of 7", 0, 3, 6, 6, U'\u2589', false},
      {"bar of 8", 0, 3, 7, 6, U'\u2588', false},
      {"leftward bar of 1", 7, 3, 7, 6, U'\u2589', true},
      {"leftward bar of 4", 4, 3, 7, 6, U'\u258C', true},
      {"leftward bar of 7", 1, 3, 7, 6, U'\u258F', true},
      {"leftward bar over the whole height", 1, 0, 7, 7, U'\u258F', true},
      {"centred, high", 2, 0, 5, 1, U'\u2580', false},
      {"centred, low", 2, 4, 5, 7, U'\u2584', false},
      {"most of the cell, touching neither edge", 1, 0, 6, 7, U'\u2588', false},
  };
  for (const auto& c : cases) {
    Screen screen;
    screen.setMode(ScreenMode::Graphics640);
    const int x0 = 20 * 8;
    const int y0 = 10 * 8;
    if (c.x1 >= 0) screen.canvas()->fillRect(x0 + c.x1, y0 + c.y1, x0 + c.x2, y0 + c.y2, 1);
    SCOPED_TRACE(c.what);
    expectCell(renderScreen(screen)[10][20], c.glyph, c.inverted ? 0 : 15, c.inverted ? 15 : 0);
  }
}

// Text stays on top of the picture; over a cell at least half lit it is
// inverted, so a bar running under it stays visible.
TEST(RenderScreen, Graphics640TextOverABar) {
  Screen screen;
  screen.setMode(ScreenMode::Graphics640);
  screen.locate(11, 1);
  screen.put("7 HIGH");
  screen.canvas()->fillRect(0, 83, 150, 86, 1);  // four rows under the label
  screen.canvas()->fillRect(0, 83 + 8, 150, 83 + 8 + 2, 1);  // only three on the next row
  screen.locate(12, 1);
  screen.put("6");
  const RenderedScreen out = renderScreen(screen);
  expectCell(out[10][0], U'7', 0, 15);
  expectCell(out[10][2], U'H', 0, 15);
  expectCell(out[10][6], U'\u2588', 15, 0);  // no text: the bar itself
  expectCell(out[11][0], U'6', 15, 0);      // 24 pixels of 64: as usual
}

TEST(RenderScreen, Graphics640BarAcrossCellsUnderText) {
  Screen screen;
  screen.setMode(ScreenMode::Graphics640);
  screen.locate(11, 19);
  screen.put("\xB3");
  screen.canvas()->fillRect(150, 83, 150 + 20, 84, 1);  // 21 pixels, two rows
  screen.canvas()->fillRect(150, 85, 150 + 20, 86, 1);
  const RenderedScreen out = renderScreen(screen);
  expectCell(out[10][18], U'\u2502', 15, 0);  // the character wins over pixels
  expectCell(out[10][19], U'\u2588', 15, 0);  // x 152..159
  expectCell(out[10][20], U'\u2588', 15, 0);  // x 160..167
  expectCell(out[10][21], U'\u258D', 15, 0);  // x 168..170
  expectCell(out[10][22], U' ', 15, 0);
}

TEST(RenderScreen, Graphics320HalvesTakeTheirDominantColour) {
  Screen screen;
  screen.setMode(ScreenMode::Graphics320);
  PixelCanvas& canvas = *screen.canvas();
  // Terminal cell (row 0, column 0): x 0..3, y 0..7.
  canvas.fillRect(0, 0, 3, 3, 1);
  canvas.set(0, 0, 2);
  canvas.set(3, 7, 3);  // one pixel still colours the lower half
  // Terminal cell (row 0, column 1): only a single outline pixel on top.
  canvas.set(5, 2, 2);
  const RenderedScreen out = renderScreen(screen);
  expectCell(out[0][0], U'\u2580', 3, 15);
  expectCell(out[0][1], U'\u2580', 5, 0);
  expectCell(out[0][2], U' ', 15, 0);
}

TEST(RenderScreen, Graphics320TextTakesTheLeftOfTwoCells) {
  Screen screen;
  screen.setMode(ScreenMode::Graphics320);
  screen.canvas()->fillRect(0, 88, 319, 95, 1);  // under the whole text row 12
  screen.locate(12, 17);
  screen.put("KA");
  const RenderedScreen out = renderScreen(screen);
  expectCell(out[11][32], U'K', 15, 0);
  expectCell(out[11][33], U' ', 15, 0);
  expectCell(out[11][34], U'A', 15, 0);
  expectCell(out[11][35], U' ', 15, 0);
  expectCell(out[11][36], U'\u2580', 3, 3);  // pixels again after the text
  expectCell(out[11][31], U'\u2580', 3, 3);
}

}  // namespace
}  // namespace kav
