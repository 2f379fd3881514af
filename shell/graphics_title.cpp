// Draws the title pyramid and the box under it with the canvas primitives,
// using the picture's exact coordinates so every pixel matches the original.
#include "shell/graphics_title.h"

namespace kav {

namespace {
constexpr std::uint8_t kFillColour = 1;
constexpr std::uint8_t kOutlineColour = 2;
}  // namespace

void drawTitlePicture(PixelCanvas& canvas) {
  // The outline must be closed before the fill, or the flood escapes.
  canvas.line(157, 28, 257, 128, kOutlineColour);
  canvas.line(257, 128, 57, 128, kOutlineColour);
  canvas.line(57, 128, 157, 28, kOutlineColour);
  canvas.boundaryFill(157, 71, kFillColour, kOutlineColour);

  // Open at the top: the pyramid's base line closes it visually, but the box
  // starts one row lower and stays unfilled.
  canvas.line(57, 129, 57, 181, kOutlineColour);
  canvas.line(57, 181, 257, 181, kOutlineColour);
  canvas.line(257, 181, 257, 129, kOutlineColour);
}

}  // namespace kav

namespace kav {

void showGraphicsTitle(Console& con) {
  Screen& screen = con.screen();
  screen.setMode(ScreenMode::Graphics320);
  drawTitlePicture(*screen.canvas());
  const struct {
    int row;
    int column;
    const char* text;
  } kTexts[] = {
      {12, 17, "KAVELTO"},
      {15, 14, "Version   2.1"},
      {18, 15, "A PORTFOLIO"},
      {19, 11, "MANAGEMENT PROGRAM"},
      {21, 11, "By"},
      {22, 10, "Orvo Software Concepts"},
      {24, 6, "Manage your investment pyramid"},
  };
  for (const auto& t : kTexts) {
    con.locate(t.row, t.column);
    con.print(t.text);
  }
  // The prompt goes to the bottom row directly: ending the row above would
  // scroll the picture.
  con.locate(Screen::kRows, 1);
  con.askText("             PRESS ENTER");
  screen.setMode(ScreenMode::Text);
}

}  // namespace kav
