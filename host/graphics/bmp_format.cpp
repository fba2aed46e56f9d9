#include "host/graphics/bmp_format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "host/core/exceptions.h"
#include "host/graphics/bmp_rle.h"

namespace host::gdi {

namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kMasksHeaderSize = 52; // the long headers carry the colour masks
constexpr std::uint32_t kLargestHeaderSize = 4096;

struct ColorMasks {
    std::uint32_t Red = 0;
    std::uint32_t Green = 0;
    std::uint32_t Blue = 0;
    friend bool operator==(const ColorMasks&, const ColorMasks&) = default;
};

constexpr ColorMasks kMasks555{0x7C00, 0x03E0, 0x001F};
constexpr ColorMasks kMasks565{0xF800, 0x07E0, 0x001F};
constexpr ColorMasks kMasks888{0x00FF0000, 0x0000FF00, 0x000000FF};

// One colour channel of a mask, scaled to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0)
        return 0;
    const int bits = std::popcount(mask);
    const std::uint32_t v = (pixel & mask) >> std::countr_zero(mask);
    if (bits >= 8)
        return v >> (bits - 8);
    return v * 255 / ((std::uint32_t{1} << bits) - 1);
}

class BmpReader {
public:
    explicit BmpReader(TStream& stream) : Stream_(stream), Start_(stream.Position()) {}

    Surface Read() {
        ReadHeaders();
        ReadColorTable();
        SeekToPixels();
        Surface image = MakeSurface();
        if (Info_.biCompression == BI_RLE8 || Info_.biCompression == BI_RLE4)
            ReadRle(image);
        else
            ReadRows(image);
        return image;
    }

private:
    void ReadExactly(void* buffer, std::int64_t count) {
        if (Stream_.Read(buffer, count) != count)
            throw EInvalidGraphic(kInvalidBitmap);
    }

    std::int64_t Remaining() { return Stream_.Size() - Stream_.Position(); }

    void ReadHeaders() {
        ReadExactly(&File_, sizeof File_);
        if (File_.bfType != kBitmapFileType)
            throw EInvalidGraphic(kInvalidBitmap);
        ReadExactly(&Info_.biSize, 4);
        if (Info_.biSize == kCoreHeaderSize)
            ReadCoreHeader();
        else if (Info_.biSize >= sizeof Info_ && Info_.biSize <= kLargestHeaderSize)
            ReadInfoHeader();
        else
            throw EInvalidGraphic(kInvalidBitmap);
        Validate();
    }

    void ReadCoreHeader() {
        std::uint16_t fields[4]; // width, height, planes, bits per pixel
        ReadExactly(fields, sizeof fields);
        Info_.biWidth = fields[0];
        Info_.biHeight = fields[1];
        Info_.biPlanes = fields[2];
        Info_.biBitCount = fields[3];
        Info_.biCompression = BI_RGB;
    }

    void ReadInfoHeader() {
        ReadExactly(reinterpret_cast<std::uint8_t*>(&Info_) + 4, sizeof Info_ - 4);
        std::vector<std::uint8_t> rest(Info_.biSize - sizeof Info_);
        ReadExactly(rest.data(), static_cast<std::int64_t>(rest.size()));
        if (Info_.biCompression != BI_BITFIELDS)
            return;
        if (Info_.biSize >= kMasksHeaderSize)
            std::memcpy(&Masks_, rest.data(), sizeof Masks_);
        else
            ReadExactly(&Masks_, sizeof Masks_);
    }

    void Validate() const {
        const int bits = Info_.biBitCount;
        if (Info_.biPlanes != 1 || Info_.biWidth <= 0 || Info_.biHeight == 0 ||
            Info_.biHeight == INT32_MIN)
            throw EInvalidGraphic(kInvalidBitmap);
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            throw EInvalidGraphic(kUnsupportedBitmap);
        const bool fits = (Info_.biCompression == BI_RGB) ||
                          (Info_.biCompression == BI_RLE8 && bits == 8) ||
                          (Info_.biCompression == BI_RLE4 && bits == 4) ||
                          (Info_.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32));
        if (!fits)
            throw EInvalidGraphic(kUnsupportedBitmap);
        // Compressed rows can only run bottom-up.
        if (Info_.biCompression != BI_RGB && Info_.biCompression != BI_BITFIELDS &&
            Info_.biHeight < 0)
            throw EInvalidGraphic(kInvalidBitmap);
    }

    void ReadColorTable() {
        if (Info_.biBitCount > 8)
            return;
        const std::uint32_t capacity = std::uint32_t{1} << Info_.biBitCount;
        std::uint32_t count = Info_.biClrUsed == 0 ? capacity : Info_.biClrUsed;
        if (count > capacity)
            count = capacity;
        const bool core = Info_.biSize == kCoreHeaderSize;
        Colors_.resize(count);
        for (auto& entry : Colors_) {
            std::uint8_t bytes[4] = {0, 0, 0, 0}; // blue, green, red (, reserved)
            ReadExactly(bytes, core ? 3 : 4);
            entry = {bytes[0], bytes[1], bytes[2], 0};
        }
    }

    // The rows start where the file header says, unless that points into the headers (some
    // writers leave it 0); then they follow the colour table.
    void SeekToPixels() {
        const std::int64_t tableEnd = Stream_.Position() - Start_;
        if (File_.bfOffBits >= tableEnd)
            Stream_.SetPosition(Start_ + File_.bfOffBits);
    }

    int Depth() const {
        if (NeedsMaskConversion())
            return 32;
        switch (Info_.biBitCount) {
        case 16:
            return Info_.biCompression == BI_BITFIELDS && Masks_ == kMasks565 ? 16 : 15;
        case 32:
            return 32;
        default:
            return Info_.biBitCount;
        }
    }

    // Masks other than the standard layouts are converted pixel by pixel.
    bool NeedsMaskConversion() const {
        if (Info_.biCompression != BI_BITFIELDS)
            return false;
        return Info_.biBitCount == 16 ? !(Masks_ == kMasks555 || Masks_ == kMasks565)
                                      : !(Masks_ == kMasks888);
    }

    Surface MakeSurface() const {
        const int width = Info_.biWidth;
        const int height = Info_.biHeight < 0 ? -Info_.biHeight : Info_.biHeight;
        if (!Surface::Fits(width, height, Depth()))
            throw EInvalidGraphic(kUnsupportedBitmap);
        return Surface(width, height, Depth(), Colors_);
    }

    void ReadRle(Surface& image) {
        const std::int64_t available = Remaining();
        const std::int64_t size = Info_.biSizeImage != 0 ? Info_.biSizeImage : available;
        if (size > available)
            throw EInvalidGraphic(kInvalidBitmap);
        std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
        ReadExactly(data.data(), size);
        if (!DecodeRle(data.data(), data.size(), image))
            throw EInvalidGraphic(kInvalidBitmap);
    }

    void ReadRows(Surface& image) {
        const int height = image.Height();
        const int rowBytes = SurfaceRowBytes(image.Width(), Info_.biBitCount);
        if (static_cast<std::int64_t>(rowBytes) * height > Remaining())
            throw EInvalidGraphic(kInvalidBitmap);
        const bool convert = NeedsMaskConversion();
        std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
        for (int i = 0; i < height; ++i) {
            const int y = Info_.biHeight < 0 ? i : height - 1 - i;
            if (!convert) {
                ReadExactly(image.Row(y), rowBytes);
                continue;
            }
            ReadExactly(row.data(), rowBytes);
            for (int x = 0; x < image.Width(); ++x) {
                const std::uint32_t pixel = ReadRowValue(row.data(), x, Info_.biBitCount);
                image.SetValue(x, y,
                               Channel(pixel, Masks_.Red) << 16 |
                                   Channel(pixel, Masks_.Green) << 8 | Channel(pixel, Masks_.Blue));
            }
        }
    }

    TStream& Stream_;
    std::int64_t Start_;
    BITMAPFILEHEADER File_{};
    BITMAPINFOHEADER Info_{};
    ColorMasks Masks_;
    std::vector<RGBQUAD> Colors_;
};

std::vector<RGBQUAD> TableToWrite(const Surface& image) {
    if (image.IsDeviceMono())
        return {{0, 0, 0, 0}, {255, 255, 255, 0}};
    std::vector<RGBQUAD> table = image.Colors();
    if (table.empty()) // an empty table would mean a full one to readers
        table.resize(std::size_t{1} << image.Depth(), RGBQUAD{0, 0, 0, 0});
    for (auto& entry : table)
        entry.rgbReserved = 0;
    return table;
}

} // namespace

Surface ReadBmp(TStream& stream) {
    return BmpReader(stream).Read();
}

void WriteBmp(TStream& stream, const Surface& image) {
    const int bits = image.StorageBits();
    const std::vector<RGBQUAD> table =
        image.IsIndexed() ? TableToWrite(image) : std::vector<RGBQUAD>{};
    const bool masks = image.Depth() == 16;
    const auto headersSize =
        static_cast<std::uint32_t>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) +
                                   (masks ? sizeof kMasks565 : 0) + table.size() * sizeof(RGBQUAD));
    const auto pixelBytes =
        static_cast<std::uint32_t>(image.RowBytes()) * static_cast<std::uint32_t>(image.Height());

    const BITMAPFILEHEADER file{kBitmapFileType, headersSize + pixelBytes, 0, 0, headersSize};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = image.Width();
    info.biHeight = image.Height();
    info.biPlanes = 1;
    info.biBitCount = static_cast<std::uint16_t>(bits);
    info.biCompression = masks ? BI_BITFIELDS : BI_RGB;
    info.biSizeImage = pixelBytes;
    const bool fullTable = table.size() == (std::size_t{1} << std::min(bits, 8));
    info.biClrUsed = fullTable ? 0 : static_cast<std::uint32_t>(table.size());

    stream.WriteBuffer(&file, sizeof file);
    stream.WriteBuffer(&info, sizeof info);
    if (masks)
        stream.WriteBuffer(&kMasks565, sizeof kMasks565);
    if (!table.empty())
        stream.WriteBuffer(table.data(), static_cast<std::int64_t>(table.size() * sizeof(RGBQUAD)));
    for (int y = image.Height() - 1; y >= 0; --y)
        stream.WriteBuffer(image.Row(y), image.RowBytes());
}

} // namespace host::gdi
