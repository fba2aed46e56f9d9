#pragma once
// `gifimage render [--background RRGGBB] FILE OUT`: draws the picture as the library shows a
// still (an animation's first frame) onto the logical screen filled with the background colour,
// and writes it as a BMP file (OUT ending in .bmp), a PNG file (.png) or as raw RGBA bytes
// (.rgba: four bytes a pixel, red, green, blue, 255, rows top row first).

#include "cli/command.h"

namespace gifimage::cli {

extern const TCommand RenderCommand;

} // namespace gifimage::cli
