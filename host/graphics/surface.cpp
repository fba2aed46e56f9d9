#include "host/graphics/surface.h"

#include <algorithm>
#include <bit>

#include "host/core/exceptions.h"

namespace host::gdi {

static_assert(std::endian::native == std::endian::little,
              "32-bit pixels are read as words in blue-green-red byte order");

namespace {

std::uint32_t Expand5(std::uint32_t v) {
    return v << 3 | v >> 2;
}
std::uint32_t Expand6(std::uint32_t v) {
    return v << 2 | v >> 4;
}

const std::vector<RGBQUAD>& BlackAndWhite() {
    static const std::vector<RGBQUAD> table = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    return table;
}

} // namespace

int SurfaceRowBytes(int width, int depth) {
    const int bits = depth == 15 ? 16 : depth;
    return static_cast<int>((static_cast<std::int64_t>(width) * bits + 31) / 32 * 4);
}

bool Surface::IsValidDepth(int depth) {
    switch (depth) {
    case 1:
    case 4:
    case 8:
    case 15:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

bool Surface::Fits(int width, int height, int depth) {
    if (!IsValidDepth(depth) || width <= 0 || height <= 0 || width > MaxSide || height > MaxSide)
        return false;
    return static_cast<std::int64_t>(SurfaceRowBytes(width, depth)) * height <= MaxBytes;
}

Surface::Surface(int width, int height, int depth, std::vector<RGBQUAD> colors)
    : Width_(width), Height_(height), Depth_(depth), Colors_(std::move(colors)) {
    if (!Fits(width, height, depth))
        throw EOutOfResources();
    if (Colors_.size() > (std::size_t{1} << std::min(depth, 8)))
        Colors_.resize(std::size_t{1} << std::min(depth, 8));
    RowBytes_ = SurfaceRowBytes(width, depth);
    Words_.assign(static_cast<std::size_t>(RowBytes_ / 4) * height, 0);
}

std::uint32_t Surface::Value(int x, int y) const {
    return ReadRowValue(Row(y), x, StorageBits());
}

void Surface::SetValue(int x, int y, std::uint32_t value) {
    WriteRowValue(Row(y), x, StorageBits(), value & ValueMask());
}

std::uint32_t Surface::ValueMask() const {
    return Depth_ >= 24 ? 0x00FFFFFFu : (std::uint32_t{1} << StorageBits()) - 1;
}

std::uint32_t Surface::ColorOfValue(std::uint32_t value) const {
    if (!IsIndexed())
        return UnpackColor(Depth_, value);
    const auto& table = IsDeviceMono() ? BlackAndWhite() : Colors_;
    return value < table.size() ? BgrxOf(table[value]) : 0;
}

void Surface::Fill(std::uint32_t value) {
    if (Depth_ == 32) {
        std::fill(Words_.begin(), Words_.end(), value & ValueMask());
        return;
    }
    for (int y = 0; y < Height_; ++y)
        for (int x = 0; x < Width_; ++x)
            SetValue(x, y, value);
}

Surface ConvertSurface(const Surface& from, int depth, std::vector<RGBQUAD> table) {
    Surface to(from.Width(), from.Height(), depth,
               depth <= 8 ? std::move(table) : std::vector<RGBQUAD>{});
    ColorEncoder encode(to);
    const bool keepIndices = from.IsIndexed() && to.IsIndexed();
    const std::size_t tableSize = to.Colors().size();
    for (int y = 0; y < from.Height(); ++y)
        for (int x = 0; x < from.Width(); ++x) {
            const std::uint32_t value = from.Value(x, y);
            to.SetValue(
                x, y, keepIndices && value < tableSize ? value : encode(from.ColorOfValue(value)));
        }
    return to;
}

std::uint32_t ReadRowValue(const std::uint8_t* row, int x, int bits) {
    switch (bits) {
    case 1:
        return row[x >> 3] >> (7 - (x & 7)) & 1;
    case 4:
        return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case 8:
        return row[x];
    case 16:
        return row[2 * x] | static_cast<std::uint32_t>(row[2 * x + 1]) << 8;
    case 24: {
        const std::uint8_t* p = row + 3 * x;
        return p[0] | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16;
    }
    default:
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
}

void WriteRowValue(std::uint8_t* row, int x, int bits, std::uint32_t value) {
    switch (bits) {
    case 1: {
        const auto bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
        row[x >> 3] = static_cast<std::uint8_t>(value ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        break;
    }
    case 4: {
        std::uint8_t& b = row[x >> 1];
        b = (x & 1) ? static_cast<std::uint8_t>((b & 0xF0) | (value & 0x0F))
                    : static_cast<std::uint8_t>((b & 0x0F) | (value & 0x0F) << 4);
        break;
    }
    case 8:
        row[x] = static_cast<std::uint8_t>(value);
        break;
    case 16:
        row[2 * x] = static_cast<std::uint8_t>(value);
        row[2 * x + 1] = static_cast<std::uint8_t>(value >> 8);
        break;
    case 24:
        row[3 * x] = static_cast<std::uint8_t>(value);
        row[3 * x + 1] = static_cast<std::uint8_t>(value >> 8);
        row[3 * x + 2] = static_cast<std::uint8_t>(value >> 16);
        break;
    default:
        reinterpret_cast<std::uint32_t*>(row)[x] = value;
        break;
    }
}

std::uint32_t PackColor(int depth, std::uint32_t bgrx) {
    const std::uint32_t b = bgrx & 0xFF, g = bgrx >> 8 & 0xFF, r = bgrx >> 16 & 0xFF;
    switch (depth) {
    case 15:
        return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
    case 16:
        return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
    default:
        return bgrx & 0x00FFFFFF;
    }
}

std::uint32_t UnpackColor(int depth, std::uint32_t value) {
    switch (depth) {
    case 15:
        return Expand5(value >> 10 & 0x1F) << 16 | Expand5(value >> 5 & 0x1F) << 8 |
               Expand5(value & 0x1F);
    case 16:
        return Expand5(value >> 11 & 0x1F) << 16 | Expand6(value >> 5 & 0x3F) << 8 |
               Expand5(value & 0x1F);
    default:
        return value & 0x00FFFFFF;
    }
}

NearestColorIndex::NearestColorIndex(std::vector<RGBQUAD> colors) : Colors_(std::move(colors)) {}

std::uint32_t NearestColorIndex::operator()(std::uint32_t bgrx) {
    bgrx &= 0x00FFFFFF;
    if (const auto it = Known_.find(bgrx); it != Known_.end())
        return it->second;
    const int b = static_cast<int>(bgrx & 0xFF), g = static_cast<int>(bgrx >> 8 & 0xFF),
              r = static_cast<int>(bgrx >> 16 & 0xFF);
    std::uint32_t best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < Colors_.size() && bestDistance > 0; ++i) {
        const int db = Colors_[i].rgbBlue - b, dg = Colors_[i].rgbGreen - g,
                  dr = Colors_[i].rgbRed - r;
        const int distance = db * db + dg * dg + dr * dr;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint32_t>(i);
        }
    }
    Known_.emplace(bgrx, best);
    return best;
}

ColorEncoder::ColorEncoder(const Surface& surface)
    : Depth_(surface.Depth()),
      Nearest_(surface.IsDeviceMono() ? BlackAndWhite() : surface.Colors()) {}

std::uint32_t ColorEncoder::operator()(std::uint32_t bgrx) {
    return Depth_ <= 8 ? Nearest_(bgrx) : PackColor(Depth_, bgrx);
}

} // namespace host::gdi
