#include "tests/support/code_stream.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "gif/codec/lzw_encoder.h"
#include "gif/codec/rle_encoder.h"
#include "host/core/stream.h"

namespace testsupport {

std::unique_ptr<gifimage::TGIFEncoder> MakeEncoder(Coder coder) {
    if (coder == Coder::LZW)
        return std::make_unique<gifimage::TLZWEncoder>();
    return std::make_unique<gifimage::TRLEEncoder>();
}

Bytes EncodeFrame(Coder coder, int bitsPerPixel, int colorCount, const Bytes& pixels, int width,
                  int height, bool interlaced) {
    host::TMemoryStream stream;
    MakeEncoder(coder)->Encode(stream, bitsPerPixel, colorCount,
                               pixels.empty() ? nullptr : pixels.data(), interlaced, height, width);
    return stream.Bytes();
}

CodeStream ReadCodeStream(const Bytes& data, std::size_t offset) {
    CodeStream result;
    result.MinCodeSize = data.at(offset++);
    Bytes payload;
    while (offset < data.size()) {
        const int length = data[offset++];
        if (length == 0) {
            result.Terminated = true;
            break;
        }
        result.BlockLengths.push_back(length);
        for (int i = 0; i < length && offset < data.size(); ++i)
            payload.push_back(data[offset++]);
    }
    result.EndOffset = offset;

    const int clear = 1 << result.MinCodeSize;
    int width = result.MinCodeSize + 1;
    int nextFree = clear + 2;
    bool afterClear = true;
    std::uint64_t bits = 0;
    int bitCount = 0;
    std::size_t pos = 0;
    for (;;) {
        while (bitCount < width && pos < payload.size()) {
            bits |= std::uint64_t{payload[pos++]} << bitCount;
            bitCount += 8;
        }
        if (bitCount < width)
            break;
        const int code = static_cast<int>(bits & ((1u << width) - 1));
        bits >>= width;
        bitCount -= width;
        result.Codes.push_back({code, width});
        if (code == clear + 1)
            break;
        if (code == clear) {
            width = result.MinCodeSize + 1;
            nextFree = clear + 2;
            afterClear = true;
            continue;
        }
        if (!afterClear && nextFree < 4096) {
            ++nextFree;
            if (nextFree == (1 << width) && width < 12)
                ++width;
        }
        afterClear = false;
    }
    return result;
}

int CountCodes(const CodeStream& stream, int value) {
    return static_cast<int>(std::count_if(stream.Codes.begin(), stream.Codes.end(),
                                          [value](const Code& c) { return c.Value == value; }));
}

namespace {

void PutWord(Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

} // namespace

Bytes WrapFrame(const Bytes& imageData, int width, int height, bool interlaced) {
    Bytes file = {'G', 'I', 'F', '8', '9', 'a'};
    PutWord(file, width);
    PutWord(file, height);
    file.insert(file.end(), {0xF7, 0, 0});
    file.resize(file.size() + 256 * 3, 0);
    file.push_back(0x2C);
    PutWord(file, 0);
    PutWord(file, 0);
    PutWord(file, width);
    PutWord(file, height);
    file.push_back(interlaced ? 0x40 : 0);
    file.insert(file.end(), imageData.begin(), imageData.end());
    file.push_back(0x3B);
    return file;
}

} // namespace testsupport
