#pragma once
// A memory drawing context holding a bitmap of its own, for blit tests: pixel values go in and
// come out row-major, top row first.

#include <cstdint>
#include <vector>

#include "host/graphics/bitmap_object.h"
#include "host/graphics/device_context.h"

namespace graphicstest {

using namespace host::gdi;

inline constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF,
                               kWhite = 0xFFFFFF, kBlack = 0;

class TestSurface {
public:
    // A device-independent bitmap; depth 1 without colours and depth 32 with dib false make
    // the device formats.
    TestSurface(int width, int height, int depth, std::vector<RGBQUAD> colors = {}, bool dib = true)
        : Dc(CreateCompatibleDC(0)),
          Bitmap(dib && !(depth == 1 && colors.empty())
                     ? CreateDIBSurface(width, height, depth, std::move(colors))
                     : CreateBitmap(width, height, 1, static_cast<unsigned>(depth), nullptr)) {
        Previous = SelectObject(Dc, Bitmap);
    }
    ~TestSurface() {
        SelectObject(Dc, Previous);
        DeleteObject(Bitmap);
        DeleteDC(Dc);
    }
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    Surface& Image() { return FindObjectAs<BitmapObject>(Bitmap)->Image; }

    void Set(const std::vector<std::uint32_t>& values) {
        Surface& image = Image();
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                image.SetValue(x, y, values[static_cast<std::size_t>(y * image.Width() + x)]);
    }
    std::vector<std::uint32_t> Values() {
        Surface& image = Image();
        std::vector<std::uint32_t> values;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x)
                values.push_back(image.Value(x, y));
        return values;
    }

    HDC Dc;
    HBITMAP Bitmap;
    HGDIOBJ Previous = 0;
};

// Colour tables from BGRX values.
inline std::vector<RGBQUAD> Table(std::initializer_list<std::uint32_t> colors) {
    std::vector<RGBQUAD> table;
    for (const auto c : colors)
        table.push_back(QuadOf(c));
    return table;
}

} // namespace graphicstest
