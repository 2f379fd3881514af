// Pixel canvases of the graphics modes and their drawing primitives: exact
// integer geometry, so the title picture and the risk bars land on the same
// pixels as on the original display.
#include "terminal/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kav {

PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

std::uint8_t PixelCanvas::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void PixelCanvas::set(int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

void PixelCanvas::clear(std::uint8_t colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

void PixelCanvas::line(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Bresenham over all octants with an integer error term.
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1;
  int y = y1;
  for (;;) {
    set(x, y, colour);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void PixelCanvas::boundaryFill(int x, int y, std::uint8_t fill, std::uint8_t boundary) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (at(x, y) == boundary) return;
  // Pixels already in the fill colour are still passed through, so a visited
  // map (not the colour) keeps the flood from revisiting; an explicit stack
  // keeps deep regions off the call stack.
  std::vector<bool> visited(pixels_.size(), false);
  std::vector<std::pair<int, int>> pending{{x, y}};
  visited[static_cast<std::size_t>(y) * width_ + x] = true;
  while (!pending.empty()) {
    const auto [px, py] = pending.back();
    pending.pop_back();
    set(px, py, fill);
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : kSteps) {
      const int nx = px + step[0];
      const int ny = py + step[1];
      if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
      const std::size_t index = static_cast<std::size_t>(ny) * width_ + nx;
      if (visited[index] || pixels_[index] == boundary) continue;
      visited[index] = true;
      pending.emplace_back(nx, ny);
    }
  }
}

void PixelCanvas::fillRect(int x1, int y1, int x2, int y2, std::uint8_t colour) {
  const int left = std::max(std::min(x1, x2), 0);
  const int right = std::min(std::max(x1, x2), width_ - 1);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), height_ - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
  }
}

}  // namespace kav
