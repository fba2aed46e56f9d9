#pragma once
// Helpers for the LZW decoder's tests: a decode run that records what the decoder reported, and
// image data encoded by giflib. Image data written code by code comes from the shared builder.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/gif_builder.h"

namespace lzwtest {

using TBytes = testsupport::Bytes;

using testsupport::Concat;
using testsupport::SubBlocks;
using testsupport::TCodeWriter;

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
