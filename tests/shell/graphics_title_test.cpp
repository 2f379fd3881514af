// The title picture against its geometry: pixel by pixel over the whole
// canvas, with the outline on the 45-degree edges, the fill strictly inside
// and the open box left unfilled.
#include "shell/graphics_title.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kav {
namespace {

// The colour each pixel must have, worked out from the picture's corners.
int expectedColour(int x, int y) {
  if (y < 28) return 0;
  if (y < 128) {
    const int offset = std::abs(x - 157);
    const int halfWidth = y - 28;  // both slanted edges are exact diagonals
    return offset == halfWidth ? 2 : offset < halfWidth ? 1 : 0;
  }
  if (y == 128) return x >= 57 && x <= 257 ? 2 : 0;
  if (y < 181) return x == 57 || x == 257 ? 2 : 0;
  if (y == 181) return x >= 57 && x <= 257 ? 2 : 0;
  return 0;
}

TEST(GraphicsTitle, EveryPixelMatchesTheGeometry) {
  PixelCanvas canvas(320, 200);
  drawTitlePicture(canvas);
  int mismatches = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (canvas.at(x, y) != expectedColour(x, y) && ++mismatches <= 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << int{canvas.at(x, y)} << ", want "
                      << expectedColour(x, y);
  EXPECT_EQ(mismatches, 0);
}

TEST(GraphicsTitle, LandmarkPixels) {
  PixelCanvas canvas(320, 200);
  drawTitlePicture(canvas);
  struct Landmark {
    int x, y, colour;
    const char* what;
  };
  const Landmark landmarks[] = {
      {157, 28, 2, "apex"},           {257, 128, 2, "right base corner"},
      {57, 128, 2, "left base corner"}, {207, 78, 2, "right edge"},
      {157, 71, 1, "fill seed"},      {157, 127, 1, "just above base"},
      {157, 27, 0, "above apex"},     {100, 50, 0, "left of pyramid"},
      {250, 60, 0, "right of pyramid"}, {157, 129, 0, "open top of box"},
      {157, 150, 0, "inside box"},    {58, 180, 0, "box inner corner"},
      {57, 129, 2, "box left top"},   {257, 181, 2, "box right bottom"},
  };
  for (const auto& l : landmarks) EXPECT_EQ(canvas.at(l.x, l.y), l.colour) << l.what;
}

}  // namespace
}  // namespace kav
