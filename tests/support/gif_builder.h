#pragma once
// Hand-made GIF bytes for tests: small pieces that tests put together and comment, from the
// header down to single codes of the image data.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// "GIF89a", a logical screen of width x height and, when colors > 0, a global table of that many
// entries (colors must be a power of two from 2 to 256; entry i is (i, i, i)).
Bytes Header(int width, int height, int colors = 2, const char* version = "89a");

// "GIF89a", a logical screen of width x height and a global table of the given colours
// (0xRRGGBB each; their count a power of two from 2 to 256).
Bytes HeaderWithColors(int width, int height, std::initializer_list<std::uint32_t> colors);

// An image descriptor (packed byte as given) followed by the LZW image data of pixels.
Bytes Image(int left, int top, int width, int height, const std::vector<std::uint8_t>& pixels,
            int codeSize = 2, std::uint8_t packed = 0);

// LZW image data: the minimum code size byte, sub-blocks and terminator. Each pixel is coded as
// a root code, with a clear code often enough that the code width never grows.
Bytes LzwData(const std::vector<std::uint8_t>& pixels, int codeSize);

// 21 F9 04 packed delay(2) index 00.
Bytes GraphicControl(std::uint8_t packed, std::uint16_t delay, std::uint8_t transparentIndex);

// 21 FE, one sub-block per line, 00.
Bytes Comment(const std::vector<std::string>& lines);
// 21 01 0C, a text grid at (0, 0) of 8 x 8 in cells of 8 x 8, colours 1 on 0, one sub-block
// per line, 00.
Bytes PlainText(const std::vector<std::string>& lines);
// 21 FF 0B, the eleven identity characters, one sub-block per entry of data, 00.
Bytes Application(const std::string& identity, const std::vector<std::string>& data);
// The looping block "NETSCAPE2.0" with 03 01 and the count.
Bytes Loop(int count);
// 21, a label no extension class reads, one sub-block "xy", 00.
Bytes UnknownExtension(std::uint8_t label);
// The image (descriptor first, as Image makes it) with a local table of that many grey entries
// (a power of two from 2 to 256; entry i is (255 - i) three times) put in after its descriptor.
Bytes WithLocalTable(Bytes image, int colors);

// Each entry as one sub-block, then the terminator.
Bytes Blocks(const std::vector<std::string>& blocks);
// bytes in sub-blocks of at most blockSize bytes, with the terminator when terminate is set.
Bytes SubBlocks(const Bytes& bytes, int blockSize = 255, bool terminate = true);

Bytes Concat(std::initializer_list<Bytes> parts);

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
    const Bytes& Packed() const { return Bytes_; }
    // The image data: minimum code size, the bytes in sub-blocks of at most blockSize bytes, and
    // the terminator.
    Bytes ImageData(int blockSize = 255) const;

private:
    int CodeSize_;
    int Width_;
    int Next_;
    bool First_ = true;
    Bytes Bytes_;
    int BitCount_ = 0;
};

// One frame: a graphic control extension (delay in hundredths, disposal, transparent index or
// -1) and the image with its pixels, which index the global table.
Bytes Frame(int left, int top, int width, int height, const std::vector<std::uint8_t>& pixels,
            int delay = 0, int disposal = 1, int transparentIndex = -1);

// A logical screen of width x height with the four colours (i, i, i) for i = 0 .. 3 and the
// background index 0, then the parts, then the trailer.
Bytes Animation(int width, int height, std::initializer_list<Bytes> parts);

} // namespace testsupport
