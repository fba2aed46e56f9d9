#pragma once
// Hand-made GIF files for the command's tests: the pieces the shared builder does not make
// (text-carrying, application and unknown extensions, frames with a local colour table) and
// one small file that holds every kind of block.

#include <string>
#include <vector>

#include "tests/support/gif_builder.h"

namespace clitest {

using testsupport::Bytes;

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
// The image (descriptor first, as testsupport::Image makes it) with a local table of that many
// grey entries (a power of two from 2 to 256) put in after its descriptor.
Bytes WithLocalTable(Bytes image, int colors);

// The colour indices of the two images of EveryKindOfBlock.
extern const std::vector<std::uint8_t> kFirstPixels;
extern const std::vector<std::uint8_t> kSecondPixels;

// Three frames. The first, 4 x 2 with the global table of 4, follows a looping block (3 loops),
// a graphic control (disposal 1, user input, transparent colour 3, delay 25) and a comment of
// two lines that need escaping. The second, 2 x 1 at (2, 1), interlaced, with a local table of
// 2, follows an application block of another program, an extension of the unknown label 0x42,
// a plain text and a graphic control without transparency (disposal 2, delay 10, index 1 given
// but not flagged). The last run, a comment, has no image after it.
Bytes EveryKindOfBlock();

} // namespace clitest
