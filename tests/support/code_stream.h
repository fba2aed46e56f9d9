#pragma once
// Test-side readers of what the encoders write: the image data split into its sub-blocks and
// codes (read with the widths a standard decoder uses), and one frame wrapped into a file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gif/codec/gif_encoder.h"
#include "tests/support/gif_builder.h"

namespace testsupport {

enum class Coder { LZW, RLE };

std::unique_ptr<gifimage::TGIFEncoder> MakeEncoder(Coder coder);

// Encodes one frame with our encoder; the image data alone.
Bytes EncodeFrame(Coder coder, int bitsPerPixel, int colorCount, const Bytes& pixels, int width,
                  int height, bool interlaced = false);

struct Code {
    int Value;
    int Width;
};

struct CodeStream {
    int MinCodeSize = 0;
    std::vector<int> BlockLengths; // the data sub-blocks, in order
    bool Terminated = false;       // a zero-length block ends the data
    std::size_t EndOffset = 0;     // offset just after the terminator
    std::vector<Code> Codes;       // up to and including the end code
};

// Splits image data at offset into sub-blocks and reads its codes as a decoder would: the
// width starts at MinCodeSize + 1, every code but the first after a clear enters one string
// while the table has room, and the width grows when the next free code reaches 2^width (up to
// 12 bits).
CodeStream ReadCodeStream(const Bytes& data, std::size_t offset = 0);

// Counts the codes of a value.
int CountCodes(const CodeStream& stream, int value);

// Wraps one frame's image data into a minimal file (256-colour global table) for giflib.
Bytes WrapFrame(const Bytes& imageData, int width, int height, bool interlaced);

} // namespace testsupport
