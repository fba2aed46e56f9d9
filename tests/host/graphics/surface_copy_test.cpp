// Copies and fills of 32-bit surfaces: what lands where, cut at the edges of both surfaces as a
// blit cuts them.

#include <gtest/gtest.h>

#include <string>

#include "host/graphics/surface_copy.h"

namespace {

using host::gdi::Surface;

// A 4 x 3 surface whose pixel (x, y) holds 10 * y + x + 1.
Surface Numbered() {
    Surface surface(4, 3, 32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            surface.SetValue(x, y, static_cast<std::uint32_t>(10 * y + x + 1));
    return surface;
}

// The values row by row, rows separated by '|'.
std::string Values(const Surface& surface) {
    std::string text;
    for (int y = 0; y < surface.Height(); ++y) {
        if (y > 0)
            text += '|';
        for (int x = 0; x < surface.Width(); ++x)
            text += (x > 0 ? " " : "") + std::to_string(surface.Value(x, y));
    }
    return text;
}

TEST(SurfaceCopy, CopiesWhatBothSurfacesHoldAndNothingElse) {
    struct Case {
        const char* what;
        int x, y;
        host::TRect from;
        std::string expected;
    };
    const Case cases[] = {
        {"inside", 1, 1, host::Rect(0, 0, 2, 1), "0 0 0|0 1 2"},
        {"past the destination's right and bottom", 2, 1, host::Rect(0, 0, 3, 3), "0 0 0|0 0 1"},
        {"from before the source's left and top", 0, 0, host::Rect(-1, -1, 2, 1), "0 0 0|0 1 2"},
        {"to before the destination's left", -1, 0, host::Rect(0, 0, 3, 1), "2 3 0|0 0 0"},
        {"outside the source", 0, 0, host::Rect(4, 0, 6, 2), "0 0 0|0 0 0"},
        {"empty", 0, 0, host::Rect(1, 1, 1, 2), "0 0 0|0 0 0"},
    };
    const Surface source = Numbered();
    for (const Case& c : cases) {
        Surface dest(3, 2, 32);
        host::gdi::CopyPixels32(dest, c.x, c.y, source, c.from);
        EXPECT_EQ(Values(dest), c.expected) << c.what;
    }
}

TEST(SurfaceCopy, FillsTheAreaInsideTheSurface) {
    Surface surface = Numbered();
    host::gdi::FillPixels32(surface, host::Rect(-1, 1, 2, 5), 7);
    EXPECT_EQ(Values(surface), "1 2 3 4|7 7 13 14|7 7 23 24");
    host::gdi::FillPixels32(surface, host::Rect(4, 0, 9, 9), 8);
    EXPECT_EQ(Values(surface), "1 2 3 4|7 7 13 14|7 7 23 24");
}

} // namespace
