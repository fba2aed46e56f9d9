#pragma once
// What the library's own command shows of a GIF file (`gifimage frames`), as the reference the
// framework modules are held against: every picture over a background, with its delay.

#include <cstdint>
#include <string>
#include <vector>

namespace imageformats_test {

// The background the pictures are shown over: see-through pixels of a module's pictures are
// put over it before they are compared.
inline constexpr std::uint32_t kBackground = 0x2B5C8A;

struct ShownPictures {
    bool Played = false; // the command could play the file
    int Width = 0, Height = 0;
    std::vector<std::vector<std::uint8_t>> Rgb; // red, green, blue a pixel, row by row
    std::vector<int> DelayMs;
};

ShownPictures ShownByCommand(const std::string& gif);

// The day pictures and the corpus files, sorted.
std::vector<std::string> EveryTestFile();

// Files no picture can be read from: damaged, empty, or claiming a screen too large for the
// image size limit.
std::vector<std::vector<std::uint8_t>> UnshowableFiles();

// Red, green, blue of an 0xAARRGGBB word put over kBackground, which see-through pixels show.
void AppendOverBackground(std::vector<std::uint8_t>& rgb, std::uint32_t argb);

} // namespace imageformats_test
