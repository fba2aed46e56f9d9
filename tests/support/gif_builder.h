#pragma once
// Hand-made GIF bytes for tests: small pieces that tests put together and comment.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// "GIF89a", a logical screen of width x height and, when colors > 0, a global table of that many
// entries (colors must be a power of two from 2 to 256; entry i is (i, i, i)).
Bytes Header(int width, int height, int colors = 2, const char* version = "89a");

// An image descriptor (packed byte as given) followed by the LZW image data of pixels.
Bytes Image(int left, int top, int width, int height, const std::vector<std::uint8_t>& pixels,
            int codeSize = 2, std::uint8_t packed = 0);

// LZW image data: the minimum code size byte, sub-blocks and terminator. Each pixel is coded as
// a root code, with a clear code often enough that the code width never grows.
Bytes LzwData(const std::vector<std::uint8_t>& pixels, int codeSize);

// 21 F9 04 packed delay(2) index 00.
Bytes GraphicControl(std::uint8_t packed, std::uint16_t delay, std::uint8_t transparentIndex);

Bytes Concat(std::initializer_list<Bytes> parts);

// One frame: a graphic control extension (delay in hundredths, disposal, transparent index or
// -1) and the image with its pixels, which index the global table.
Bytes Frame(int left, int top, int width, int height, const std::vector<std::uint8_t>& pixels,
            int delay = 0, int disposal = 1, int transparentIndex = -1);
// The looping application extension with its count.
Bytes LoopExtension(int count);

// A logical screen of width x height with the four colours (i, i, i) for i = 0 .. 3 and the
// background index 0, then the parts, then the trailer.
Bytes Animation(int width, int height, std::initializer_list<Bytes> parts);

} // namespace testsupport
