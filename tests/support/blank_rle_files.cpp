#include "tests/support/blank_rle_files.h"

namespace testsupport {

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put32(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Info header, two colours (black, white) and the data: what follows a BMP's file header,
// and an icon's image (whose height counts its colour rows and its mask).
Bytes InfoAndData(int width, int height) {
    Bytes out;
    constexpr std::uint32_t kPlanesAndBits = 1 | 8 << 16;
    constexpr std::uint32_t kRle8 = 1;
    for (const std::uint32_t field :
         {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
          kPlanesAndBits, kRle8, 2u, 0u, 0u, 2u, 0u})
        Put32(out, field); // size of the data, resolutions, colours used, colours important
    out.insert(out.end(), {0, 0, 0, 0, 255, 255, 255, 0, 0, 1});
    return out;
}

} // namespace

std::vector<std::uint8_t> BlankRleBmp(int width, int height) {
    const Bytes rest = InfoAndData(width, height);
    Bytes out = {'B', 'M'};
    Put32(out, static_cast<std::uint32_t>(14 + rest.size()));
    Put32(out, 0);
    Put32(out, 14 + 40 + 8); // the pixels follow the colour table
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

std::vector<std::uint8_t> BlankRleIcon(std::uint8_t entryWidth, std::uint8_t entryHeight, int width,
                                       int height, int count) {
    const Bytes image = InfoAndData(width, 2 * height);
    Bytes out = {
        0, 0, 1, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
    const auto offset = static_cast<std::uint32_t>(6 + 16 * count);
    for (int i = 0; i < count; ++i) {
        out.insert(out.end(), {entryWidth, entryHeight, 2, 0, 1, 0, 8, 0});
        Put32(out, static_cast<std::uint32_t>(image.size()));
        Put32(out, offset);
    }
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

} // namespace testsupport
