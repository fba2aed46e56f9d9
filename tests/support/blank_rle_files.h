#pragma once
// Pictures of any claimed size in a few bytes, for tests of budgets and messages: 8-bit
// run-length bitmaps whose data is the end-of-picture code alone (every pixel index 0, black).

#include <cstdint>
#include <vector>

namespace testsupport {

// A BMP file of width x height.
std::vector<std::uint8_t> BlankRleBmp(int width, int height);

// An icon file of count directory entries (entry sides as given, 0 standing for 256 or more)
// that all name one bitmap image of width x height.
std::vector<std::uint8_t> BlankRleIcon(std::uint8_t entryWidth, std::uint8_t entryHeight, int width,
                                       int height, int count = 1);

} // namespace testsupport
