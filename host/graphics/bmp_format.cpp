#include "host/graphics/bmp_format.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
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

[[noreturn]] void Invalid(const std::string& what) {
    RaiseBitmapError(kInvalidBitmap, what);
}

[[noreturn]] void Unsupported(const std::string& what) {
    RaiseBitmapError(kUnsupportedBitmap, what);
}

std::string Megabytes(std::int64_t bytes) {
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

class BmpReader {
public:
    explicit BmpReader(TStream& stream) : Stream_(stream), Start_(stream.Position()) {}

    Surface Read() {
        ReadHeaders();
        ReadColorTable();
        SeekToPixels();
        CheckSize();
        // The pixels are allocated once the data for them is known to be there.
        if (Info_.biCompression == BI_RLE8 || Info_.biCompression == BI_RLE4)
            return ReadRle();
        return ReadRows();
    }

private:
    // part names what is being read, for the message when the file ends inside it.
    void ReadExactly(void* buffer, std::int64_t count, const char* part) {
        if (Stream_.Read(buffer, count) != count)
            Invalid(std::string("the file ends inside its ") + part);
    }

    std::int64_t Remaining() {
        return std::max<std::int64_t>(Stream_.Size() - Stream_.Position(), 0);
    }

    void ReadHeaders() {
        ReadExactly(&File_, sizeof File_, "file header");
        if (File_.bfType != kBitmapFileType)
            Invalid("it does not start with \"BM\"");
        ReadExactly(&Info_.biSize, 4, "info header");
        if (Info_.biSize == kCoreHeaderSize)
            ReadCoreHeader();
        else if (Info_.biSize >= sizeof Info_ && Info_.biSize <= kLargestHeaderSize)
            ReadInfoHeader();
        else
            Invalid("its info header claims " + std::to_string(Info_.biSize) + " bytes");
        Validate();
    }

    void ReadCoreHeader() {
        std::uint16_t fields[4]; // width, height, planes, bits per pixel
        ReadExactly(fields, sizeof fields, "info header");
        Info_.biWidth = fields[0];
        Info_.biHeight = fields[1];
        Info_.biPlanes = fields[2];
        Info_.biBitCount = fields[3];
        Info_.biCompression = BI_RGB;
    }

    void ReadInfoHeader() {
        ReadExactly(reinterpret_cast<std::uint8_t*>(&Info_) + 4, sizeof Info_ - 4, "info header");
        std::vector<std::uint8_t> rest(Info_.biSize - sizeof Info_);
        ReadExactly(rest.data(), static_cast<std::int64_t>(rest.size()), "info header");
        if (Info_.biCompression != BI_BITFIELDS)
            return;
        if (Info_.biSize >= kMasksHeaderSize)
            std::memcpy(&Masks_, rest.data(), sizeof Masks_);
        else
            ReadExactly(&Masks_, sizeof Masks_, "colour masks");
    }

    void Validate() const {
        const int bits = Info_.biBitCount;
        if (Info_.biPlanes != 1)
            Invalid("it has " + std::to_string(Info_.biPlanes) + " planes instead of 1");
        if (Info_.biWidth <= 0 || Info_.biHeight == 0 || Info_.biHeight == INT32_MIN)
            Invalid("it claims " + std::to_string(Info_.biWidth) + " x " +
                    std::to_string(Info_.biHeight) + " pixels");
        if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
            Unsupported(std::to_string(bits) + " bits per pixel");
        const bool fits = (Info_.biCompression == BI_RGB) ||
                          (Info_.biCompression == BI_RLE8 && bits == 8) ||
                          (Info_.biCompression == BI_RLE4 && bits == 4) ||
                          (Info_.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32));
        if (!fits)
            Unsupported("compression " + std::to_string(Info_.biCompression) + " at " +
                        std::to_string(bits) + " bits per pixel");
        // Compressed rows can only run bottom-up.
        if (Info_.biCompression != BI_RGB && Info_.biCompression != BI_BITFIELDS &&
            Info_.biHeight < 0)
            Invalid("its compressed rows run top-down");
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
            ReadExactly(bytes, core ? 3 : 4, "colour table");
            entry = {bytes[0], bytes[1], bytes[2], 0};
        }
    }

    // The rows start where the file header says, unless that points into the headers (some
    // writers leave it 0); then they follow the colour table.
    void SeekToPixels() {
        const std::int64_t tableEnd = Stream_.Position() - Start_;
        if (File_.bfOffBits < tableEnd)
            return;
        const std::int64_t end = Stream_.Size() - Start_;
        if (File_.bfOffBits > end)
            Invalid("its pixels would start at byte " + std::to_string(File_.bfOffBits) +
                    ", past the end of the file at byte " + std::to_string(end));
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

    int Width() const { return Info_.biWidth; }
    int Height() const { return Info_.biHeight < 0 ? -Info_.biHeight : Info_.biHeight; }

    void CheckSize() const {
        const std::string size = std::to_string(Width()) + " x " + std::to_string(Height());
        if (Width() > Surface::MaxSide || Height() > Surface::MaxSide)
            RaiseBitmapError(kBitmapTooLarge, size + " pixels, and a side may have at most " +
                                                  std::to_string(Surface::MaxSide));
        if (!Surface::Fits(Width(), Height(), Depth()))
            RaiseBitmapError(
                kBitmapTooLarge,
                size + " pixels need " +
                    Megabytes(std::int64_t{SurfaceRowBytes(Width(), Depth())} * Height()) +
                    ", more than the " + Megabytes(Surface::MaxBytes) + " a bitmap may hold");
    }

    Surface MakeSurface() const { return Surface(Width(), Height(), Depth(), Colors_); }

    Surface ReadRle() {
        const std::int64_t available = Remaining();
        const std::int64_t size = Info_.biSizeImage != 0 ? Info_.biSizeImage : available;
        if (size > available)
            Invalid("its compressed pixels claim " + std::to_string(size) + " bytes, and " +
                    std::to_string(available) + " follow");
        std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
        ReadExactly(data.data(), size, "compressed pixels");
        Surface image = MakeSurface();
        if (!DecodeRle(data.data(), data.size(), image))
            Invalid("its compressed pixels end inside a code");
        return image;
    }

    Surface ReadRows() {
        const int height = Height();
        const int rowBytes = SurfaceRowBytes(Width(), Info_.biBitCount);
        const std::int64_t needed = static_cast<std::int64_t>(rowBytes) * height;
        if (needed > Remaining())
            Invalid("its rows need " + std::to_string(needed) + " bytes, and " +
                    std::to_string(Remaining()) + " follow");
        Surface image = MakeSurface();
        const bool convert = NeedsMaskConversion();
        std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes));
        for (int i = 0; i < height; ++i) {
            const int y = Info_.biHeight < 0 ? i : height - 1 - i;
            if (!convert) {
                ReadExactly(image.Row(y), rowBytes, "rows");
                continue;
            }
            ReadExactly(row.data(), rowBytes, "rows");
            for (int x = 0; x < image.Width(); ++x) {
                const std::uint32_t pixel = ReadRowValue(row.data(), x, Info_.biBitCount);
                image.SetValue(x, y,
                               Channel(pixel, Masks_.Red) << 16 |
                                   Channel(pixel, Masks_.Green) << 8 | Channel(pixel, Masks_.Blue));
            }
        }
        return image;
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

void RaiseBitmapError(const char* text, const std::string& what) {
    throw EInvalidGraphic(std::string(text) + ": " + what);
}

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
