#include "gif/raster/frame_mask.h"

#include <bit>
#include <cstring>

#include "host/graphics/bitmap_object.h"

namespace gifimage {

namespace {

// The pixels of a row's last byte, fewer than eight, the leftmost in bit 7.
std::uint8_t MaskByte(const std::uint8_t* indices, int count, std::uint8_t transparentIndex) {
    std::uint8_t byte = 0;
    for (int i = 0; i < count; ++i)
        byte |= static_cast<std::uint8_t>((indices[i] == transparentIndex) << (7 - i));
    return byte;
}

// Eight pixels at once as one byte of a mask row. The pixels are one 64-bit word, the first
// in its lowest byte; a byte of the word with the index exclusive-or-ed away is 0 exactly for
// a transparent pixel, which sets that byte's top bit below. The multiplication then gathers
// the eight top bits into the word's top byte, the first pixel's bit highest: byte i meets the
// factor bit 63 - 9i, and no other pair of byte and factor bit reaches the top byte.
std::uint8_t MaskByte(const std::uint8_t* indices, std::uint64_t broadcast) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    std::uint64_t word = 0;
    std::memcpy(&word, indices, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    const std::uint64_t x = word ^ broadcast;
    const std::uint64_t zero = ~(((x & kLow7) + kLow7) | x | kLow7);
    return static_cast<std::uint8_t>(((zero >> 7) * 0x8040201008040201ull) >> 56);
}

} // namespace

TFrameMaskBits::TFrameMaskBits(int width, int height)
    : Width_(width), Height_(height), RowBytes_((width + 15) / 16 * 2),
      Bits_(std::size_t(height) * RowBytes_) {}

void TFrameMaskBits::MarkTransparent(int x, int y) {
    Bits_[std::size_t(y) * RowBytes_ + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    AnyTransparent_ = true;
}

void TFrameMaskBits::MarkRow(int y, const std::uint8_t* indices, std::uint8_t transparentIndex) {
    std::uint8_t* row = Bits_.data() + std::size_t(y) * RowBytes_;
    const std::uint64_t broadcast = transparentIndex * 0x0101010101010101ull;
    std::uint8_t any = 0;
    int x = 0;
    for (; x + 8 <= Width_; x += 8) {
        row[x / 8] = MaskByte(indices + x, broadcast);
        any |= row[x / 8];
    }
    if (x < Width_) {
        row[x / 8] = MaskByte(indices + x, Width_ - x, transparentIndex);
        any |= row[x / 8];
    }
    AnyTransparent_ = AnyTransparent_ || any != 0;
}

host::gdi::HBITMAP TFrameMaskBits::CreateMask() const {
    if (!AnyTransparent_)
        return 0;
    return host::gdi::CreateBitmap(Width_, Height_, 1, 1, Bits_.data());
}

} // namespace gifimage
