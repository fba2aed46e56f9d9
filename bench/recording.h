#pragma once
// Recordings as GIFs, every frame the whole screen: of a desktop (a few flat areas with a window
// that moves and text that grows) or of a filmed scene. What the recording and threads
// benchmarks load and save.

#include <cstdint>
#include <cstring>
#include <vector>

#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/stream.h"

namespace benchsupport {

using gifimage::TGIFImage;

// A desktop of a few flat areas with a window that moves and text that grows: what a screen
// capture of someone at work holds, every frame the whole screen.
inline void PaintScreen(std::uint8_t* pixels, int width, int height, int frame) {
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width;
        std::memset(row, y < height - 40 ? 1 + y * 6 / height : 10,
                    static_cast<std::size_t>(width));
        const int left = 100 + frame * 3 % (width / 2), top = 80 + frame % 200;
        if (y >= top && y < top + height / 2) {
            std::memset(row + left, 20, static_cast<std::size_t>(width / 3));
            for (int x = left + 10; x < left + width / 3 - 10 && (y - top) % 18 < 12; ++x)
                if ((x * 7 + y * 3 + (x / 9) * frame) % 11 < 4 && x - left < 40 + frame * 4 % 500)
                    row[x] = 30 + (x ^ y) % 8;
        }
    }
}

// A filmed scene dithered to the palette: noise in every pixel, as a video made into a GIF holds,
// which leaves the coder few long strings to copy.
inline void PaintFilm(std::uint8_t* pixels, int width, int height, int frame) {
    std::uint32_t state = 2463534242u + static_cast<std::uint32_t>(frame);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>((x + y + frame * 4) / 16 % 192 + (state & 63));
        }
}

using TPaint = void (*)(std::uint8_t* pixels, int width, int height, int frame);

inline std::vector<std::uint8_t> Recording(int width, int height, int frames,
                                           TPaint paint = PaintScreen) {
    TGIFImage image;
    for (int i = 0; i < 256; ++i)
        image.GlobalColorMap().AppendColor(host::RGB(i, 255 - i, (i * 37) % 256));
    image.SetWidth(width);
    image.SetHeight(height);
    for (int f = 0; f < frames; ++f) {
        auto* frame = new gifimage::TGIFSubImage(&image);
        image.AddFrame(frame);
        frame->SetFrameBounds(0, 0, width, height);
        frame->EditPixels([&](std::uint8_t* pixels) { paint(pixels, width, height, f); });
        frame->SetDelay(10);
    }
    image.SetLoopCount(0);
    host::TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

} // namespace benchsupport
