#include "host/graphics/icon_format.h"

#include <algorithm>
#include <cstring>

#include "host/core/exceptions.h"
#include "host/graphics/bmp_format.h"

namespace host::gdi {

namespace {

#pragma pack(push, 1)
struct IconDirectory {
    std::uint16_t Reserved;
    std::uint16_t Type;
    std::uint16_t Count;
};
struct IconDirectoryEntry {
    std::uint8_t Width;
    std::uint8_t Height;
    std::uint8_t ColorCount;
    std::uint8_t Reserved;
    std::uint16_t Planes;
    std::uint16_t BitCount;
    std::uint32_t BytesInRes;
    std::uint32_t ImageOffset;
};
#pragma pack(pop)
static_assert(sizeof(IconDirectory) == 6);
static_assert(sizeof(IconDirectoryEntry) == 16);

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

[[noreturn]] void Invalid() {
    throw EInvalidGraphic(kInvalidIcon);
}

// The colour rows through the BMP reader: the image with a file header in front and the
// height of its colour rows alone.
Surface ReadColorRows(const std::vector<std::uint8_t>& bytes, BITMAPINFOHEADER& info,
                      TMemoryStream& stream) {
    BITMAPFILEHEADER file{};
    file.bfType = kBitmapFileType;
    file.bfSize = static_cast<std::uint32_t>(sizeof file + bytes.size());
    stream.WriteBuffer(&file, sizeof file); // bfOffBits 0: the rows follow the colour table
    BITMAPINFOHEADER header = info;
    header.biHeight = info.biHeight / 2;
    header.biSizeImage = 0;
    stream.WriteBuffer(&header, sizeof header);
    stream.WriteBuffer(bytes.data() + sizeof header,
                       static_cast<std::int64_t>(bytes.size() - sizeof header));
    stream.SetPosition(0);
    return ReadBmp(stream);
}

// The AND mask follows the colour rows; an image cut short of it is opaque.
Surface ReadAndMask(TMemoryStream& stream, int width, int height) {
    Surface mask(width, height, 1);
    const int rowBytes = SurfaceRowBytes(width, 1);
    if (stream.Size() - stream.Position() < std::int64_t{rowBytes} * height)
        return mask;
    for (int y = height - 1; y >= 0; --y)
        stream.ReadBuffer(mask.Row(y), rowBytes);
    return mask;
}

// Alpha below half is transparent, unless no pixel has any alpha at all (older 32-bit icons).
void MaskFromAlpha(const Surface& color, Surface& mask) {
    bool anyAlpha = false;
    for (int y = 0; y < color.Height() && !anyAlpha; ++y)
        for (int x = 0; x < color.Width() && !anyAlpha; ++x)
            anyAlpha = color.Row(y)[4 * x + 3] != 0;
    if (!anyAlpha)
        return;
    for (int y = 0; y < color.Height(); ++y)
        for (int x = 0; x < color.Width(); ++x)
            mask.SetValue(x, y, color.Row(y)[4 * x + 3] < 128 ? 1 : 0);
}

IconImage ReadBitmapImage(const std::vector<std::uint8_t>& bytes) {
    BITMAPINFOHEADER info{};
    if (bytes.size() < sizeof info)
        Invalid();
    std::memcpy(&info, bytes.data(), sizeof info);
    if (info.biSize < sizeof info || info.biHeight <= 0 || info.biHeight % 2 != 0)
        Invalid();
    TMemoryStream stream;
    const Surface rows = ReadColorRows(bytes, info, stream);
    IconImage image;
    image.Width = rows.Width();
    image.Height = rows.Height();
    image.BitCount = info.biBitCount;
    image.Mask = ReadAndMask(stream, image.Width, image.Height);
    image.Color = ConvertSurface(rows, 32, {});
    if (info.biBitCount == 32) {
        for (int y = 0; y < rows.Height(); ++y) // the alpha bytes, which conversion drops
            for (int x = 0; x < rows.Width(); ++x)
                image.Color.Row(y)[4 * x + 3] = rows.Row(y)[4 * x + 3];
        MaskFromAlpha(image.Color, image.Mask);
    }
    return image;
}

} // namespace

std::vector<IconImage> ReadIconFile(TStream& stream) {
    const std::int64_t start = stream.Position();
    const std::int64_t size = stream.Size() - start;
    IconDirectory directory{};
    if (size < std::int64_t{sizeof directory})
        Invalid();
    stream.ReadBuffer(&directory, sizeof directory);
    if (directory.Reserved != 0 || (directory.Type != 1 && directory.Type != 2) ||
        directory.Count == 0 ||
        size < std::int64_t{sizeof directory} +
                   std::int64_t{sizeof(IconDirectoryEntry)} * directory.Count)
        Invalid();
    std::vector<IconDirectoryEntry> entries(directory.Count);
    stream.ReadBuffer(entries.data(),
                      static_cast<std::int64_t>(entries.size() * sizeof(IconDirectoryEntry)));
    std::vector<IconImage> images;
    for (const IconDirectoryEntry& entry : entries) {
        if (entry.ImageOffset > size || entry.BytesInRes > size - entry.ImageOffset)
            Invalid();
        std::vector<std::uint8_t> bytes(entry.BytesInRes);
        stream.SetPosition(start + entry.ImageOffset);
        stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        if (bytes.size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, bytes.begin())) {
            IconImage image;
            image.Width = entry.Width == 0 ? 256 : entry.Width;
            image.Height = entry.Height == 0 ? 256 : entry.Height;
            image.BitCount = 32;
            image.Png = std::move(bytes);
            images.push_back(std::move(image));
            continue;
        }
        try {
            images.push_back(ReadBitmapImage(bytes));
        } catch (const EInvalidGraphic&) {
            Invalid();
        }
    }
    stream.SetPosition(start + size);
    return images;
}

} // namespace host::gdi
