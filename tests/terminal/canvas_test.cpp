// Canvas primitives: lines checked against the ideal line they approximate,
// boundary fill against closed and open outlines, rectangles against
// clipping at the canvas edges.
#include "terminal/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace kav {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Draws on small PixelCanvas objects and checks the pixels that result, for lines, boundary fills,
// rectangles and access outside the canvas. litPixels gathers the coordinates of every nonzero
// pixel, so a drawing can be compared as a set, while the fill and rectangle tests mainly read
// colours one by one. outlineBox draws the closed outlines that the fill tests start from. Each
// test makes its own canvas, so none depends on another.
Pixels litPixels(const PixelCanvas& canvas) {
  Pixels out;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.at(x, y) != 0) out.emplace(x, y);
  return out;
}

struct LineCase {
  int x1, y1, x2, y2;
};

// Every line: both end points, one pixel per step along the major axis, and
// each pixel within half a pixel of the true line.
TEST(CanvasLine, FollowsTheIdealLine) {
  // The cases cover flat, upright, diagonal, shallow and steep lines, some of them in both
  // directions, and a single point. They all fit on the 320 x 200 canvas, so clipping cannot
  // change the pixel counts.
  const LineCase cases[] = {
      {0, 0, 10, 0},   {5, 2, 5, 17},   {0, 0, 12, 12},  {12, 0, 0, 12},  {3, 4, 20, 9},
      {20, 9, 3, 4},   {2, 1, 7, 30},   {7, 30, 2, 1},   {1, 25, 30, 2},  {30, 2, 1, 25},
      {0, 19, 31, 0},  {9, 9, 9, 9},    {157, 28, 257, 128}, {57, 128, 157, 28},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
    PixelCanvas canvas(320, 200);
    canvas.line(c.x1, c.y1, c.x2, c.y2, 3);
    const Pixels lit = litPixels(canvas);
    EXPECT_TRUE(lit.count({c.x1, c.y1}));
    EXPECT_TRUE(lit.count({c.x2, c.y2}));
    const int dx = c.x2 - c.x1;
    const int dy = c.y2 - c.y1;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // Together with the range checks below, this count rules out missing and doubled steps. From
    // (3,4) to (20,9) there are 17 steps, so 18 pixels.
    EXPECT_EQ(lit.size(), static_cast<std::size_t>(steps + 1));
    for (const auto& [x, y] : lit) {
      const int major = xMajor ? x : y;
      const int minor = xMajor ? y : x;
      const int majorStart = xMajor ? c.x1 : c.y1;
      const int majorEnd = xMajor ? c.x2 : c.y2;
      EXPECT_GE(major, std::min(majorStart, majorEnd));
      EXPECT_LE(major, std::max(majorStart, majorEnd));
      // A single point has no slope, and this case avoids dividing by zero. Otherwise the divisor
      // is the longer distance, which is not zero. On the line from (3,4) to (20,9), x = 10 gives
      // 4 + 7 x 5 / 17, about 6.06, so the pixel belongs in row 6.
      const double ideal = steps == 0 ? minor
                           : xMajor   ? c.y1 + static_cast<double>(x - c.x1) * dy / dx
                                      : c.x1 + static_cast<double>(y - c.y1) * dx / dy;
      // The limit is inclusive, so a true line exactly between two pixels may be rounded either
      // way.
      EXPECT_LE(std::abs(minor - ideal), 0.5) << "pixel (" << x << "," << y << ")";
      EXPECT_EQ(canvas.at(x, y), 3);
    }
  }
}

// The true heights at x = 0 to 3 are 0, 0.33, 0.67 and 1, which round to 0, 0, 1 and 1.
TEST(CanvasLine, ShallowLineSteps) {
  PixelCanvas canvas(8, 8);
  canvas.line(0, 0, 3, 1, 1);
  EXPECT_EQ(litPixels(canvas), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
}

// Of the 14 points from -4 to 9, only the six on the canvas may appear, and those outside must not
// be pushed onto its edge.
TEST(CanvasLine, ClipsAtTheEdges) {
  PixelCanvas canvas(6, 6);
  canvas.line(-4, -4, 9, 9, 1);
  EXPECT_EQ(litPixels(canvas), (Pixels{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
}

// Each side starts where the last one ended, so the corners are shared and the outline has no gap.
void outlineBox(PixelCanvas& canvas, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  canvas.line(x1, y1, x2, y1, colour);
  canvas.line(x2, y1, x2, y2, colour);
  canvas.line(x2, y2, x1, y2, colour);
  canvas.line(x1, y2, x1, y1, colour);
}

TEST(CanvasFill, FillsInsideAClosedBoxOnly) {
  PixelCanvas canvas(40, 30);
  outlineBox(canvas, 5, 4, 20, 15, 2);
  canvas.set(10, 10, 3);  // another colour inside is painted over
  // The arguments are the seed, the fill colour 1 and the boundary colour 2. Only colour 2 stops
  // the fill.
  canvas.boundaryFill(12, 8, 1, 2);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      // Strict comparisons leave out the outline: columns 6 to 19 and rows 5 to 14. The outline
      // must keep colour 2, and everything beyond it must stay 0.
      const bool inside = x > 5 && x < 20 && y > 4 && y < 15;
      const bool edge = !inside && x >= 5 && x <= 20 && y >= 4 && y <= 15;
      EXPECT_EQ(canvas.at(x, y), inside ? 1 : edge ? 2 : 0) << x << "," << y;
    }
  }
}

// Along the sloping sides some neighbouring pixels touch only at their corners. A fill that also
// moved diagonally would slip out between them.
TEST(CanvasFill, DoesNotLeakThroughDiagonalOutline) {
  PixelCanvas canvas(64, 48);
  canvas.line(32, 2, 60, 40, 2);
  canvas.line(60, 40, 3, 40, 2);
  canvas.line(3, 40, 32, 2, 2);
  canvas.boundaryFill(32, 20, 1, 2);
  // Outside corners of the triangle stay untouched.
  for (const auto& [x, y] : Pixels{{0, 0}, {63, 0}, {5, 20}, {58, 20}, {32, 45}, {0, 47}})
    EXPECT_EQ(canvas.at(x, y), 0) << x << "," << y;
  // The fill must reach right up to the outline: this pixel lies just above the base in row 40.
  EXPECT_EQ(canvas.at(32, 39), 1);
  // Just below the tip, where the sides pass through columns 31 and 33, the inside is one pixel
  // wide.
  EXPECT_EQ(canvas.at(32, 3), 1);
}

TEST(CanvasFill, LeaksThroughAGapAndStopsAtCanvasEdges) {
  PixelCanvas canvas(640, 200);  // whole mode size: no deep recursion
  outlineBox(canvas, 100, 50, 300, 150, 2);
  // One pixel is enough for the fill to get out and spread round the box.
  canvas.set(300, 100, 0);  // gap in the right edge
  canvas.boundaryFill(200, 100, 1, 2);
  // These opposite corners of the canvas are both outside the box, so reaching them shows that the
  // fill went all the way round.
  EXPECT_EQ(canvas.at(0, 0), 1);
  EXPECT_EQ(canvas.at(639, 199), 1);
  EXPECT_EQ(canvas.at(300, 100), 1);
  // The outline pixel next to the gap keeps its colour.
  EXPECT_EQ(canvas.at(300, 101), 2);
}

TEST(CanvasFill, PassesThroughPixelsAlreadyInFillColour) {
  PixelCanvas canvas(30, 20);
  outlineBox(canvas, 0, 0, 29, 19, 2);
  canvas.line(15, 1, 15, 18, 1);  // wall of fill colour across the inside
  // The wall in column 15 runs the full height of the inside, so column 25 can be reached only
  // through it. A fill that took its own colour as a sign of finished work would stop at column
  // 14.
  canvas.boundaryFill(5, 10, 1, 2);
  EXPECT_EQ(canvas.at(25, 10), 1);
}

TEST(CanvasFill, SeedOnBoundaryOrOutsideDoesNothing) {
  struct Seed {
    int x, y;
  };
  // The first seed is on the box's left side; the others lie off the canvas to the left, to the
  // right and below.
  for (const Seed seed : {Seed{5, 8}, Seed{-1, 8}, Seed{40, 8}, Seed{8, 30}}) {
    PixelCanvas canvas(40, 30);
    outlineBox(canvas, 5, 4, 20, 15, 2);
    const Pixels before = litPixels(canvas);
    canvas.boundaryFill(seed.x, seed.y, 1, 2);
    EXPECT_EQ(litPixels(canvas), before) << seed.x << "," << seed.y;
  }
}

TEST(CanvasRect, InclusiveAnyCornerOrderClipped) {
  struct RectCase {
    int x1, y1, x2, y2;
    int left, top, right, bottom;  // expected, after clipping; left > right = none
  };
  // The second case is the first with its corners swapped. {8, 6, 30, 30} is cut to column 9 and
  // row 7, the last ones of a 10 x 8 canvas. The final two lie wholly outside, and their left of 1
  // and right of 0 make the test below false for every pixel.
  const RectCase cases[] = {
      {2, 3, 6, 5, 2, 3, 6, 5},     {6, 5, 2, 3, 2, 3, 6, 5},   {4, 4, 4, 4, 4, 4, 4, 4},
      {-3, -2, 2, 1, 0, 0, 2, 1},   {8, 6, 30, 30, 8, 6, 9, 7}, {-5, 2, 20, 2, 0, 2, 9, 2},
      {12, 0, 15, 3, 1, 0, 0, -1},  {-4, -4, -1, -1, 1, 0, 0, -1},
  };
  for (const auto& c : cases) {
    PixelCanvas canvas(10, 8);
    canvas.fillRect(c.x1, c.y1, c.x2, c.y2, 3);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x) {
        const bool in = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
        EXPECT_EQ(canvas.at(x, y), in ? 3 : 0)
            << "rect (" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ") at " << x << "," << y;
      }
  }
}

TEST(CanvasPixels, OutsideReadsZeroAndWritesAreIgnored) {
  PixelCanvas canvas(4, 3);
  canvas.clear(2);
  // One point just beyond each of the four edges.
  for (const auto& [x, y] : Pixels{{-1, 0}, {4, 0}, {0, -1}, {0, 3}}) {
    canvas.set(x, y, 1);
    EXPECT_EQ(canvas.at(x, y), 0);
  }
  // The canvas has 4 x 3 = 12 pixels, and each must still be lit after the writes outside it.
  EXPECT_EQ(litPixels(canvas).size(), 12u);
  EXPECT_EQ(canvas.at(3, 2), 2);
}

}  // namespace
}  // namespace kav
