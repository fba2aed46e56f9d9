#include "host/graphics/icon_format.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// A directory entry names sides up to 256, and 0 stands for 256 or more. Any image up to 256 a
// side is read whatever its entry says (writers get the entries wrong in small ways); a larger
// one only where its entry says 0, and no larger than kLargestSide. All images of a file
// together hold at most kMaxPixels: the images are decoded when the file is read, and a few
// hundred bytes of run-length data may claim any size.
constexpr int kNamedSide = 256;
constexpr int kLargestSide = 1024;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 22;

[[noreturn]] void Invalid(const std::string& what) {
    throw EInvalidGraphic(std::string(kInvalidIcon) + ": " + what);
}

std::string ImageName(std::size_t index) {
    return "image " + std::to_string(index + 1);
}

// The sides an image may have by its entry (one of them, width or height).
bool SideAllowed(std::int64_t side, std::uint8_t entrySide) {
    return side > 0 && (side <= kNamedSide || (entrySide == 0 && side <= kLargestSide));
}

// Checks an image's sides against its entry and the pixels the file's images may hold
// together, before anything is decoded.
void CheckSize(std::int64_t width, std::int64_t height, const IconDirectoryEntry& entry,
               std::int64_t& pixels, std::size_t index) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (!SideAllowed(width, entry.Width) || !SideAllowed(height, entry.Height))
        Invalid(ImageName(index) + " claims " + size + " pixels, and its directory entry " +
                "allows at most " + std::to_string(entry.Width == 0 ? kLargestSide : kNamedSide) +
                " x " + std::to_string(entry.Height == 0 ? kLargestSide : kNamedSide));
    pixels += width * height;
    if (pixels > kMaxPixels)
        Invalid("its images hold more than " + std::to_string(kMaxPixels) + " pixels together");
}

std::uint32_t BigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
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

// A PNG image is decoded later, by whoever can (one cut short of its header, or of no size,
// then fails there and is left out); its sides are checked now, from the size that leads its
// header chunk (signature, chunk length and type, then width and height).
IconImage PngImage(std::vector<std::uint8_t> bytes, const IconDirectoryEntry& entry,
                   std::int64_t& pixels, std::size_t index) {
    constexpr std::size_t kSizeAt = 16;
    const bool sized = bytes.size() >= kSizeAt + 8;
    const std::uint32_t width = sized ? BigEndian32(bytes.data() + kSizeAt) : 0;
    const std::uint32_t height = sized ? BigEndian32(bytes.data() + kSizeAt + 4) : 0;
    if (width > 0 && height > 0)
        CheckSize(width, height, entry, pixels, index);
    IconImage image;
    image.Width = entry.Width == 0 ? 256 : entry.Width;
    image.Height = entry.Height == 0 ? 256 : entry.Height;
    image.BitCount = 32;
    image.Png = std::move(bytes);
    return image;
}

BITMAPINFOHEADER BitmapHeader(const std::vector<std::uint8_t>& bytes,
                              const IconDirectoryEntry& entry, std::int64_t& pixels,
                              std::size_t index) {
    BITMAPINFOHEADER info{};
    if (bytes.size() < sizeof info)
        Invalid(ImageName(index) + " ends inside its bitmap header");
    std::memcpy(&info, bytes.data(), sizeof info);
    if (info.biSize < sizeof info || info.biHeight <= 0 || info.biHeight % 2 != 0)
        Invalid(ImageName(index) + " has no valid bitmap header");
    CheckSize(info.biWidth, info.biHeight / 2, entry, pixels, index);
    return info;
}

IconImage ReadBitmapImage(const std::vector<std::uint8_t>& bytes, BITMAPINFOHEADER info) {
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
        Invalid("the file ends inside its header");
    stream.ReadBuffer(&directory, sizeof directory);
    if (directory.Reserved != 0 || (directory.Type != 1 && directory.Type != 2) ||
        directory.Count == 0 ||
        size < std::int64_t{sizeof directory} +
                   std::int64_t{sizeof(IconDirectoryEntry)} * directory.Count)
        Invalid("it has no valid icon directory");
    std::vector<IconDirectoryEntry> entries(directory.Count);
    stream.ReadBuffer(entries.data(),
                      static_cast<std::int64_t>(entries.size() * sizeof(IconDirectoryEntry)));
    std::vector<IconImage> images;
    std::int64_t pixels = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IconDirectoryEntry& entry = entries[i];
        if (entry.ImageOffset > size || entry.BytesInRes > size - entry.ImageOffset)
            Invalid(ImageName(i) + " lies past the end of the file");
        std::vector<std::uint8_t> bytes(entry.BytesInRes);
        stream.SetPosition(start + entry.ImageOffset);
        stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        if (bytes.size() >= 8 && std::equal(kPngSignature, kPngSignature + 8, bytes.begin())) {
            images.push_back(PngImage(std::move(bytes), entry, pixels, i));
            continue;
        }
        const BITMAPINFOHEADER info = BitmapHeader(bytes, entry, pixels, i);
        try {
            images.push_back(ReadBitmapImage(bytes, info));
        } catch (const EInvalidGraphic& error) {
            Invalid(ImageName(i) + ": " + error.what());
        }
    }
    stream.SetPosition(start + size);
    return images;
}

} // namespace host::gdi
