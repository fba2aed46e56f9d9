#pragma once
// TIndexScreen: a painter's picture of the logical screen as the colour indices its frames
// left, for an animation whose frames all draw with the image's colours. A frame's indices go
// onto it as they are, its transparent index left out; only the area that changed is turned
// into 32-bit pixels, through the colours of that one palette. Where no frame left an index (or
// where one was restored) a pixel shows the picture under the animation, which the painter
// keeps in 32 bits beside the screen.
//
// A pixel is two bytes in two planes, its index and whether it shows the picture under the
// animation (0xFF) or its index (0): eight pixels of a plane are one word, so that a row goes
// across eight pixels at a time. Every area given is clipped to the screen. On the thread that
// draws.

#include <cstdint>
#include <vector>

#include "host/core/types.h"

namespace host::gdi {
class Surface;
} // namespace host::gdi

namespace gifimage {

class TIndexScreen {
public:
    // Every pixel shows the picture under the animation.
    TIndexScreen(int width, int height);

    host::TRect Bounds() const { return host::Rect(0, 0, Width_, Height_); }

    // The rows of a frame's indices onto area: the first row starts at indices, each next one
    // stride bytes further. transparent is the index left out, -1 for none. Answers the
    // rectangle around the pixels that changed (whole groups of eight of a row), empty when
    // the frame changed nothing.
    host::TRect Apply(const host::TRect& area, const std::uint8_t* indices, std::int64_t stride,
                      int transparent);
    // Gives area back to the picture under the animation.
    void Clear(const host::TRect& area);
    // The pixels of area into saved, and back onto the same area.
    void Save(const host::TRect& area, std::vector<std::uint8_t>& saved) const;
    void Restore(const host::TRect& area, const std::vector<std::uint8_t>& saved);

    // area as 32-bit pixels onto dest, its top-left corner at (x, y): an index through colors
    // (256 of them), the picture under the animation as under (of the screen's size) has it.
    // dest may be under itself.
    void Convert(host::gdi::Surface& dest, int x, int y, const host::gdi::Surface& under,
                 const host::TRect& area, const std::uint32_t* colors) const;

private:
    std::size_t Offset(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(Width_) +
               static_cast<std::size_t>(x);
    }

    int Width_;
    int Height_;
    std::vector<std::uint8_t> Indices_;
    std::vector<std::uint8_t> Under_; // 0xFF where the picture under the animation shows
};

} // namespace gifimage
