#include "tests/support/icon_files.h"

namespace testsupport {

namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, unsigned v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The image as the file holds it: info header, colour rows and AND rows, bottom row first.
std::vector<std::uint8_t> ImageBytes(const IconPicture& p) {
    std::vector<std::uint8_t> out;
    Put32(out, 40);
    Put32(out, static_cast<unsigned>(p.Width));
    Put32(out, static_cast<unsigned>(2 * p.Height));
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(p.BitCount));
    for (int i = 0; i < 6; ++i)
        Put32(out, 0);
    const int bytesPerPixel = p.BitCount / 8;
    for (int y = p.Height - 1; y >= 0; --y) {
        std::size_t written = 0;
        for (int x = 0; x < p.Width; ++x) {
            const IconPixel& px = p.Pixels[static_cast<std::size_t>(y * p.Width + x)];
            out.insert(out.end(), {px.Blue, px.Green, px.Red});
            if (bytesPerPixel == 4)
                out.push_back(px.Alpha);
            written += static_cast<std::size_t>(bytesPerPixel);
        }
        for (; written % 4 != 0; ++written)
            out.push_back(0);
    }
    for (int y = p.Height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>((p.Width + 31) / 32 * 4));
        for (int x = 0; x < p.Width; ++x)
            if (p.Pixels[static_cast<std::size_t>(y * p.Width + x)].AndBit)
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> IconFile(const std::vector<IconPicture>& images) {
    std::vector<std::uint8_t> out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(images.size()));
    std::vector<std::vector<std::uint8_t>> bodies;
    for (const IconPicture& p : images)
        bodies.push_back(ImageBytes(p));
    unsigned offset = static_cast<unsigned>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<std::uint8_t>(images[i].Width));
        out.push_back(static_cast<std::uint8_t>(images[i].Height));
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<unsigned>(images[i].BitCount));
        Put32(out, static_cast<unsigned>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<unsigned>(bodies[i].size());
    }
    for (const auto& body : bodies)
        out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace testsupport
