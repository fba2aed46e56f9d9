#pragma once
// Pictures that commands write: a 32-bit surface as a BMP file, a PNG file or raw RGBA bytes
// (red, green, blue, 255 for each pixel, row by row from the top), and the background colour
// the user gives as six hexadecimal digits.

#include "cli/file_replace.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/colors.h"

namespace host {
class TBitmap;
}

namespace gifimage::cli {

enum class TPictureFormat { Bmp, Png, Rgba };

// "RRGGBB" (or "#RRGGBB"), any case; nothing for anything else.
std::optional<host::TColor> ParseColor(const std::string& text);

// The file name extension of the format, with its dot.
std::string PictureExtension(TPictureFormat format);

// A surface in the device format (32 bits, blue first) in the file form of format.
std::vector<std::uint8_t> PictureBytes(host::TBitmap& surface, TPictureFormat format);
// The same, handed to put as it is made: a BMP row by row, so that a large picture is never held
// twice. False when put refused the bytes.
bool WritePicture(host::TBitmap& surface, TPictureFormat format, const TByteSink& put);

// A surface of width x height in the device format, filled with background.
std::unique_ptr<host::TBitmap> NewSurface(int width, int height, host::TColor background);

} // namespace gifimage::cli
