#include "cli/picture_input.h"

#include <bitset>
#include <vector>

#include "cli/input_bytes.h"
#include "cli/png_file.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bitmap_object.h"
#include "host/graphics/icon.h"

namespace gifimage::cli {

namespace {

bool StartsWith(const std::vector<std::uint8_t>& bytes, std::initializer_list<std::uint8_t> head) {
    return bytes.size() >= head.size() && std::equal(head.begin(), head.end(), bytes.begin());
}

// A colour the picture does not use, to stand for its transparent pixels: the bitmap import
// knows transparency only as one colour.
std::uint32_t UnusedColor(const host::gdi::Surface& picture) {
    auto used = std::make_unique<std::bitset<1 << 24>>();
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            used->set(picture.PixelColor(x, y) & 0xFFFFFF);
    std::uint32_t color = 0xFF00FF; // magenta first, the customary key colour
    for (std::uint32_t tried = 0; used->test(color); ++tried) {
        if (tried == 0xFFFFFF)
            throw host::EInvalidGraphic("every colour is used: no colour is left to stand for "
                                        "the transparent pixels");
        color = (color + 1) & 0xFFFFFF;
    }
    return color;
}

// The pixels of alpha below half, and those of the transparent colour, become transparent.
std::unique_ptr<host::TBitmap> PngBitmap(host::gdi::Surface picture,
                                         std::optional<host::TColor> transparent) {
    const std::uint32_t named =
        transparent ? host::gdi::BgrxOf(static_cast<host::COLORREF>(host::ColorToRGB(*transparent)))
                    : 0x1000000;
    std::vector<std::pair<int, int>> clear;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Row(y)[4 * x + 3] < 128 || (picture.PixelColor(x, y) & 0xFFFFFF) == named)
                clear.emplace_back(x, y);
    std::uint32_t key = 0;
    if (!clear.empty()) {
        key = UnusedColor(picture);
        for (const auto& [x, y] : clear)
            picture.SetValue(x, y, key);
    }
    auto bitmap = std::make_unique<host::TBitmap>();
    bitmap->SetHandle(host::gdi::AddBitmap(std::move(picture), true));
    if (!clear.empty()) {
        bitmap->SetTransparentColor(static_cast<host::TColor>(host::gdi::ColorRefOf(key)));
        bitmap->SetTransparent(true);
    }
    return bitmap;
}

// The graphic's own reader over the file's bytes.
template <typename Graphic> std::unique_ptr<Graphic> Read(const std::vector<std::uint8_t>& bytes) {
    auto graphic = std::make_unique<Graphic>();
    host::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    graphic->LoadFromStream(stream);
    return graphic;
}

std::unique_ptr<host::TGraphic> LoadBmp(const std::vector<std::uint8_t>& bytes,
                                        std::optional<host::TColor> transparent) {
    auto bitmap = Read<host::TBitmap>(bytes);
    if (transparent) {
        bitmap->SetTransparentColor(*transparent);
        bitmap->SetTransparent(true);
    }
    return bitmap;
}

} // namespace

void InstallIconPngDecoder() {
    host::SetIconPngDecoder(DecodePng);
}

std::unique_ptr<host::TGraphic> LoadPicture(const std::string& file,
                                            std::optional<host::TColor> transparent) {
    const std::vector<std::uint8_t> bytes = ReadInputBytes(file);
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G'}))
        return PngBitmap(DecodePng(bytes), transparent);
    if (StartsWith(bytes, {'B', 'M'}))
        return LoadBmp(bytes, transparent);
    if (StartsWith(bytes, {0, 0, 1, 0}))
        return Read<host::TIcon>(bytes);
    throw host::EInvalidGraphic("not a BMP, ICO or PNG file");
}

} // namespace gifimage::cli
