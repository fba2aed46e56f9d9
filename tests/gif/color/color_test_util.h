#pragma once
// Helpers of the colour tests: a true-colour picture in memory and palette read-back.

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gif/color/row_reader.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/palette.h"
#include "tests/support/corpus.h"

namespace colortest {

struct Rgb {
    std::uint8_t Red, Green, Blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Rows of blue, green, red, top row first.
class Picture : public gifimage::TRowReader {
public:
    Picture(int width, int height, Rgb fill = {0, 0, 0})
        : Width_(width), Height_(height), Bytes_(static_cast<std::size_t>(3 * width * height)) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, fill);
    }
    // One row holding the colours in order.
    explicit Picture(const std::vector<Rgb>& colors) : Picture(static_cast<int>(colors.size()), 1) {
        for (int x = 0; x < Width_; ++x)
            Set(x, 0, colors[static_cast<std::size_t>(x)]);
    }

    // A BMP file of the corpus's bitmaps folder, read through the graphics layer.
    static Picture FromCorpusBitmap(const std::string& name) {
        host::TBitmap bitmap;
        bitmap.LoadFromFile(testsupport::CorpusDir() + "/wuffs-testdata/bitmaps/" + name);
        bitmap.SetPixelFormat(host::pf24bit);
        Picture picture(bitmap.Width(), bitmap.Height());
        for (int y = 0; y < bitmap.Height(); ++y)
            std::memcpy(picture.Bytes_.data() + 3 * y * picture.Width_, bitmap.ScanLine(y),
                        static_cast<std::size_t>(3 * picture.Width_));
        return picture;
    }

    void Set(int x, int y, Rgb c) {
        std::uint8_t* p = Bytes_.data() + 3 * (y * Width_ + x);
        p[0] = c.Blue;
        p[1] = c.Green;
        p[2] = c.Red;
    }
    int Width() const override { return Width_; }
    int Height() const override { return Height_; }
    const std::uint8_t* ScanRow(int row) override { return Bytes_.data() + 3 * row * Width_; }

private:
    int Width_, Height_;
    std::vector<std::uint8_t> Bytes_;
};

inline std::vector<host::gdi::PALETTEENTRY> EntriesOf(host::gdi::HPALETTE palette) {
    std::vector<host::gdi::PALETTEENTRY> entries(256);
    entries.resize(host::gdi::GetPaletteEntries(palette, 0, 256, entries.data()));
    return entries;
}

inline int DistinctColorCount(const std::vector<host::gdi::PALETTEENTRY>& entries) {
    std::set<std::uint32_t> colors;
    for (const auto& e : entries)
        colors.insert(std::uint32_t{e.peRed} << 16 | std::uint32_t{e.peGreen} << 8 | e.peBlue);
    return static_cast<int>(colors.size());
}

// Deletes the palette at the end of a test.
struct OwnedPalette {
    host::gdi::HPALETTE Handle;
    explicit OwnedPalette(host::gdi::HPALETTE handle) : Handle(handle) {}
    OwnedPalette(const OwnedPalette&) = delete;
    OwnedPalette& operator=(const OwnedPalette&) = delete;
    ~OwnedPalette() { host::gdi::DeleteObject(Handle); }
};

} // namespace colortest
