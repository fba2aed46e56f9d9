#pragma once
// A set of small animations like the emoticons of a chat or a forum: 300 files of 16 x 16 to
// 48 x 48 pixels with 2 to 20 frames, a global table of 16 to 64 colours, a transparent
// background, and frames that redraw either the whole picture or only the part that moves,
// kept or restored to the background. Written with our own writer when a benchmark starts,
// the same files on every run.

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "host/core/stream.h"

namespace benchsupport {

namespace small {

// The colour index of a pixel of the face at animation time t: background 0, a shaded disc,
// eyes that blink and a mouth that moves.
inline std::uint8_t FacePixel(int x, int y, int size, int t, int colors) {
    const int c = size / 2;
    const int dx = x - c, dy = y - c;
    const int r = size / 2 - 1;
    const int d2 = dx * dx + dy * dy;
    if (d2 > r * r)
        return 0;
    const int eyeY = c - size / 6;
    const bool blink = t % 5 == 4;
    for (const int eyeX : {c - size / 5, c + size / 5}) {
        const int ex = x - eyeX, ey = y - eyeY;
        if (blink ? (ey == 0 && ex * ex <= size / 8) : (ex * ex + ey * ey <= size * size / 144))
            return 1;
    }
    const int mouthY = c + size / 5 + (t % 3) - 1;
    if (y == mouthY && dx * dx < size * size / 16)
        return 2;
    // A few shades from the rim inwards, as a drawn face has.
    const int shades = colors - 3;
    return static_cast<std::uint8_t>(3 + (shades - 1) * d2 / (r * r + 1) % shades);
}

inline void AddControl(gifimage::TGIFSubImage* frame, std::uint8_t disposal) {
    auto* control = new gifimage::TGIFGraphicControlExtension(frame);
    control->SetDelayHundredths(10);
    control->SetDisposalMode(disposal);
    control->SetTransparentFlag(true);
    control->SetTransparentIndex(0);
    frame->Extensions().Append(std::unique_ptr<gifimage::TGIFItem>(control));
}

inline std::vector<std::uint8_t> Animation(int number) {
    std::mt19937 random(static_cast<std::uint32_t>(number) * 7919u + 1u);
    const auto pick = [&random](int low, int high) {
        return low + static_cast<int>(random() % static_cast<std::uint32_t>(high - low + 1));
    };
    const int size = pick(16, 48);
    const int frames = pick(2, 20);
    const int colors = 16 << pick(0, 2);
    gifimage::TGIFImage image;
    for (int i = 0; i < colors; ++i)
        image.GlobalColorMap().AppendColor(host::RGB(static_cast<std::uint8_t>(random()),
                                                     static_cast<std::uint8_t>(random()),
                                                     static_cast<std::uint8_t>(random())));
    for (int t = 0; t < frames; ++t) {
        // After the first frame, most frames redraw only the band of the eyes and mouth.
        const bool whole = t == 0 || pick(0, 3) == 0;
        const int top = whole ? 0 : size / 4;
        const int height = whole ? size : size - size / 4 - size / 8;
        auto* frame = new gifimage::TGIFSubImage(&image);
        frame->SetFrameBounds(0, top, size, height);
        frame->EditPixels([&](std::uint8_t* pixels) {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < size; ++x)
                    *pixels++ = FacePixel(x, top + y, size, t, colors);
        });
        AddControl(frame, whole && pick(0, 1) == 0 ? gifimage::DisposalRestoreBackground
                                                   : gifimage::DisposalKeep);
        image.AddFrame(frame);
    }
    host::TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

} // namespace small

inline const std::vector<std::vector<std::uint8_t>>& SmallAnimations() {
    static const std::vector<std::vector<std::uint8_t>> files = [] {
        std::vector<std::vector<std::uint8_t>> result;
        for (int i = 0; i < 300; ++i)
            result.push_back(small::Animation(i));
        return result;
    }();
    return files;
}

} // namespace benchsupport
