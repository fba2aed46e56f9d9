#include "tests/support/gif_builder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace testsupport {

namespace {

void PutWord(Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Packs codes least significant bit first.
class BitPacker {
public:
    void Put(int code, int width) {
        Accumulator_ |= static_cast<std::uint32_t>(code) << Count_;
        Count_ += width;
        while (Count_ >= 8) {
            Out.push_back(static_cast<std::uint8_t>(Accumulator_));
            Accumulator_ >>= 8;
            Count_ -= 8;
        }
    }
    void Flush() {
        if (Count_ > 0)
            Out.push_back(static_cast<std::uint8_t>(Accumulator_));
        Count_ = 0;
        Accumulator_ = 0;
    }
    Bytes Out;

private:
    std::uint32_t Accumulator_ = 0;
    int Count_ = 0;
};

} // namespace

Bytes Header(int width, int height, int colors, const char* version) {
    Bytes out;
    out.reserve(13 + 3 * static_cast<std::size_t>(colors));
    out.insert(out.end(), {'G', 'I', 'F'});
    out.insert(out.end(), version, version + 3);
    PutWord(out, width);
    PutWord(out, height);
    int sizeBits = 0;
    while ((2 << sizeBits) < colors)
        ++sizeBits;
    out.push_back(colors > 0 ? static_cast<std::uint8_t>(0x80 | sizeBits) : 0);
    out.push_back(0); // background index
    out.push_back(0); // aspect
    for (int i = 0; i < colors; ++i)
        out.insert(out.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                               static_cast<std::uint8_t>(i)});
    return out;
}

Bytes LzwData(const std::vector<std::uint8_t>& pixels, int codeSize) {
    const int clear = 1 << codeSize;
    const int width = codeSize + 1;
    BitPacker packer;
    // Each code after the first defines an entry; clearing before the table reaches the width
    // limit keeps every code at the starting width.
    const int perClear = clear - 2;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % static_cast<std::size_t>(perClear) == 0)
            packer.Put(clear, width);
        packer.Put(pixels[i], width);
    }
    packer.Put(clear + 1, width);
    packer.Flush();
    Bytes out = {static_cast<std::uint8_t>(codeSize)};
    for (std::size_t i = 0; i < packer.Out.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, packer.Out.size() - i);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), packer.Out.begin() + static_cast<long>(i),
                   packer.Out.begin() + static_cast<long>(i + n));
    }
    out.push_back(0);
    return out;
}

Bytes Image(int left, int top, int width, int height, const std::vector<std::uint8_t>& pixels,
            int codeSize, std::uint8_t packed) {
    Bytes out = {0x2C};
    PutWord(out, left);
    PutWord(out, top);
    PutWord(out, width);
    PutWord(out, height);
    out.push_back(packed);
    const Bytes data = LzwData(pixels, codeSize);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

Bytes GraphicControl(std::uint8_t packed, std::uint16_t delay, std::uint8_t transparentIndex) {
    Bytes out = {0x21, 0xF9, 0x04, packed};
    PutWord(out, delay);
    out.push_back(transparentIndex);
    out.push_back(0);
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Frame(int left, int top, int width, int height, const std::vector<std::uint8_t>& pixels,
            int delay, int disposal, int transparentIndex) {
    const auto packed = static_cast<std::uint8_t>(disposal << 2 | (transparentIndex >= 0));
    return Concat({GraphicControl(packed, static_cast<std::uint16_t>(delay),
                                  static_cast<std::uint8_t>(std::max(transparentIndex, 0))),
                   Image(left, top, width, height, pixels)});
}

Bytes LoopExtension(int count) {
    Bytes out = {0x21, 0xFF, 0x0B};
    for (char c : std::string("NETSCAPE2.0"))
        out.push_back(static_cast<std::uint8_t>(c));
    out.insert(out.end(), {0x03, 0x01, static_cast<std::uint8_t>(count),
                           static_cast<std::uint8_t>(count >> 8), 0x00});
    return out;
}

Bytes Animation(int width, int height, std::initializer_list<Bytes> parts) {
    Bytes out = Header(width, height, 4);
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    out.push_back(0x3B);
    return out;
}

} // namespace testsupport
