#pragma once
// A hand-made GIF file for the command's tests: one small file that holds every kind of block.

#include <string>
#include <vector>

#include "tests/support/gif_builder.h"

namespace clitest {

using testsupport::Bytes;
using testsupport::Comment;
using testsupport::Loop;
using testsupport::WithLocalTable;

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
