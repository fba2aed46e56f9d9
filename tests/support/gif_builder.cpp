#include "tests/support/gif_builder.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace testsupport {

namespace {

void Append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// The size field of a colour table of that many entries: 2 << field entries.
int TableSizeBits(int colors) {
    int bits = 0;
    while ((2 << bits) < colors)
        ++bits;
    return bits;
}

void PutWord(Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

} // namespace

Bytes Header(int width, int height, int colors, const char* version) {
    Bytes out;
    out.reserve(13 + 3 * static_cast<std::size_t>(colors));
    out.insert(out.end(), {'G', 'I', 'F'});
    out.insert(out.end(), version, version + 3);
    PutWord(out, width);
    PutWord(out, height);
    out.push_back(colors > 0 ? static_cast<std::uint8_t>(0x80 | TableSizeBits(colors)) : 0);
    out.push_back(0); // background index
    out.push_back(0); // aspect
    for (int i = 0; i < colors; ++i)
        out.insert(out.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                               static_cast<std::uint8_t>(i)});
    return out;
}

Bytes HeaderWithColors(int width, int height, std::initializer_list<std::uint32_t> colors) {
    Bytes out = Header(width, height, 0);
    out[10] = static_cast<std::uint8_t>(0x80 | TableSizeBits(static_cast<int>(colors.size())));
    for (const std::uint32_t c : colors)
        out.insert(out.end(), {static_cast<std::uint8_t>(c >> 16),
                               static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    return out;
}

Bytes LzwData(const std::vector<std::uint8_t>& pixels, int codeSize) {
    TCodeWriter writer(codeSize);
    // Each code after the first defines an entry; clearing before the table reaches the width
    // limit keeps every code at the starting width.
    const std::size_t perClear = static_cast<std::size_t>(writer.ClearCode() - 2);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % perClear == 0)
            writer.Clear();
        writer.Code(pixels[i]);
    }
    return writer.End().ImageData();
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

Bytes Comment(const std::vector<std::string>& lines) {
    Bytes out = {0x21, 0xFE};
    Append(out, Blocks(lines));
    return out;
}

Bytes PlainText(const std::vector<std::string>& lines) {
    Bytes out = {0x21, 0x01, 0x0C, 0, 0, 0, 0, 8, 0, 8, 0, 8, 8, 1, 0};
    Append(out, Blocks(lines));
    return out;
}

Bytes Application(const std::string& identity, const std::vector<std::string>& data) {
    Bytes out = {0x21, 0xFF, 0x0B};
    out.insert(out.end(), identity.begin(), identity.end());
    Append(out, Blocks(data));
    return out;
}

Bytes Loop(int count) {
    return Application("NETSCAPE2.0", {std::string{'\x01', static_cast<char>(count & 0xFF),
                                                   static_cast<char>(count >> 8)}});
}

Bytes UnknownExtension(std::uint8_t label) {
    return {0x21, label, 0x02, 'x', 'y', 0x00};
}

Bytes WithLocalTable(Bytes image, int colors) {
    image[9] = static_cast<std::uint8_t>(image[9] | 0x80 | TableSizeBits(colors));
    Bytes table;
    for (int i = 0; i < colors; ++i)
        table.insert(table.end(), 3, static_cast<std::uint8_t>(255 - i));
    image.insert(image.begin() + 10, table.begin(), table.end());
    return image;
}

Bytes Blocks(const std::vector<std::string>& blocks) {
    Bytes out;
    for (const std::string& block : blocks) {
        out.push_back(static_cast<std::uint8_t>(block.size()));
        out.insert(out.end(), block.begin(), block.end());
    }
    out.push_back(0);
    return out;
}

TCodeWriter::TCodeWriter(int codeSize)
    : CodeSize_(codeSize), Width_(codeSize + 1), Next_(ClearCode() + 2) {}

TCodeWriter& TCodeWriter::Clear() {
    Raw(ClearCode(), Width_);
    Width_ = CodeSize_ + 1;
    Next_ = ClearCode() + 2;
    First_ = true;
    return *this;
}

TCodeWriter& TCodeWriter::Code(int code) {
    Raw(code, Width_);
    if (First_) {
        First_ = false;
        return *this;
    }
    if (Next_ < 4096) {
        ++Next_;
        if (Next_ >= (1 << Width_) && Width_ < 12)
            ++Width_;
    }
    return *this;
}

TCodeWriter& TCodeWriter::Codes(const std::vector<int>& codes) {
    for (int code : codes)
        Code(code);
    return *this;
}

TCodeWriter& TCodeWriter::End() {
    return Raw(EndCode(), Width_);
}

TCodeWriter& TCodeWriter::Raw(int code, int width) {
    for (int bit = 0; bit < width; ++bit, ++BitCount_) {
        if (BitCount_ % 8 == 0)
            Bytes_.push_back(0);
        if ((code >> bit) & 1)
            Bytes_.back() |= static_cast<std::uint8_t>(1 << (BitCount_ % 8));
    }
    return *this;
}

Bytes TCodeWriter::ImageData(int blockSize) const {
    return Concat({{static_cast<std::uint8_t>(CodeSize_)}, SubBlocks(Bytes_, blockSize)});
}

Bytes SubBlocks(const Bytes& bytes, int blockSize, bool terminate) {
    Bytes out;
    for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(blockSize)) {
        const std::size_t n = std::min(bytes.size() - at, static_cast<std::size_t>(blockSize));
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    if (terminate)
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

Bytes Animation(int width, int height, std::initializer_list<Bytes> parts) {
    Bytes out = Header(width, height, 4);
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    out.push_back(0x3B);
    return out;
}

} // namespace testsupport
