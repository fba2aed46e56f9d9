#pragma once
// Helpers for the LZW decoder's tests: coded image data written code by code, a decode run that
// records what the decoder reported, and image data encoded by giflib.

#include <cstdint>
#include <string>
#include <vector>

namespace lzwtest {

using TBytes = std::vector<std::uint8_t>;

// Writes a code stream the way an encoder does: codes packed least significant bit first, each
// as wide as the table then requires. Every code after the first one following a clear defines
// an entry, and the width grows when the entries reach 2 to the power of the width, up to 12.
class TCodeWriter {
public:
    explicit TCodeWriter(int codeSize);

    int ClearCode() const { return 1 << CodeSize_; }
    int EndCode() const { return ClearCode() + 1; }
    int Width() const { return Width_; }

    TCodeWriter& Clear();
    TCodeWriter& Code(int code);
    TCodeWriter& Codes(const std::vector<int>& codes);
    TCodeWriter& End();
    // A code of an explicit width, which leaves the table model alone.
    TCodeWriter& Raw(int code, int width);

    // The packed bytes alone.
    const TBytes& Bytes() const { return Bytes_; }
    // The image data: minimum code size, the bytes in sub-blocks of at most blockSize bytes, and
    // the terminator.
    TBytes ImageData(int blockSize = 255) const;

private:
    int CodeSize_;
    int Width_;
    int Next_;
    bool First_ = true;
    TBytes Bytes_;
    int BitCount_ = 0;
};

// bytes in sub-blocks of at most blockSize bytes, with the terminator when terminate is set.
TBytes SubBlocks(const TBytes& bytes, int blockSize = 255, bool terminate = true);

TBytes Concat(std::initializer_list<TBytes> parts);

// What one decode did.
struct TDecoded {
    TBytes Pixels;
    std::vector<std::string> Warnings;
    std::int64_t Position = 0; // of the stream afterwards
    std::string Error;         // the GIFException's text, if one was raised

    bool operator==(const TDecoded&) const = default;
};

struct TFrame {
    int Width;
    int Height;
    bool Interlaced = false;
    std::uint8_t Fill = 0;
};

// Decodes the image data at the start of bytes with DecodeLZWPixels.
TDecoded Decode(const TBytes& bytes, const TFrame& frame);

// A one-frame GIF written by giflib's encoder, rows given in stored order.
struct TGiflibFile {
    TBytes File;
    std::size_t DataStart; // the minimum code size byte
    std::size_t DataEnd;   // after the terminator
};
TGiflibFile EncodeWithGiflib(const TBytes& pixels, const TFrame& frame, int depth);

// The rows of pixels (row-major) in the order an interlaced frame stores them.
TBytes InStoredOrder(const TBytes& pixels, const TFrame& frame);

} // namespace lzwtest
