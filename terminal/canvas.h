// Exact pixel canvases of the two graphics modes (320 x 200 in four
// colours, 640 x 200 in two) with the drawing primitives the program uses,
// and their rendering onto terminal cells.
#pragma once

#include <cstdint>
#include <vector>

namespace kav {

class PixelCanvas {
 public:
  PixelCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Colour index of a pixel; 0 outside the canvas.
  std::uint8_t at(int x, int y) const;
  // Pixels outside the canvas are ignored (clipped).
  void set(int x, int y, std::uint8_t colour);
  void clear(std::uint8_t colour = 0);

  // Straight line between both end points, both included.
  void line(int x1, int y1, int x2, int y2, std::uint8_t colour);
  // Flood from (x, y) with `fill`, stopping at pixels of `boundary`;
  // a start pixel of the boundary colour fills nothing.
  void boundaryFill(int x, int y, std::uint8_t fill, std::uint8_t boundary);
  // Filled rectangle between two corners, both included, in any order.
  void fillRect(int x1, int y1, int x2, int y2, std::uint8_t colour);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace kav
