// The pyramid picture of the graphics title screen, drawn onto the
// 320 x 200 four-colour canvas. The title texts are placed separately on
// the text grid over it.
#pragma once

#include "terminal/canvas.h"
#include "terminal/console.h"

namespace kav {

// Pyramid outline and fill, then the open box under it.
void drawTitlePicture(PixelCanvas& canvas);

// The whole graphics title: picture, texts on the 40-column grid and the
// prompt on the bottom row; ends back in text mode.
void showGraphicsTitle(Console& con);

}  // namespace kav
