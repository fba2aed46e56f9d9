#pragma once
// A GIF file played once, at once, as a viewer shows it: every picture the painter leaves on the
// logical screen at the end of a frame, with the wait that follows it, how often the whole
// repeats, and the file's comments. For the image-format modules of desktop frameworks, which
// read a file and then hand out its pictures one by one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gifimage::imageio {

struct TShownPicture {
    // Row by row from the top, one 0xAARRGGBB word a pixel (straight alpha, always 0 or 255):
    // alpha 0 where no frame has drawn, or where disposal gave the background back.
    std::vector<std::uint32_t> Pixels;
    // As a viewer's painter waits after the picture (the library's minimum and default delay
    // applied), in milliseconds.
    int DelayMs = 0;
};

struct TPlayedAnimation {
    int Width = 0;
    int Height = 0;
    // Repetitions after the first showing: -1 for ever, 0 when the animation plays once.
    int Repetitions = 0;
    // The text of every comment extension, in stream order, one comment after the other.
    std::string Comments;
    std::vector<TShownPicture> Pictures;
    // The pictures stopped before the end of the animation: together they would have held
    // more pixels than the library's image size limit allows.
    bool Truncated = false;
};

// Reads and plays the bytes of a GIF file. The pictures together hold at most
// kMaxShownPixels pixels (four bytes each): a file that claims a larger screen is refused, a
// longer animation is cut short (Truncated). Raises
// std::exception with the reader's or the painter's message for bytes it cannot show; a file
// without frames gives no pictures.
// Callable from any thread: files are played one at a time, on a clock of their own.
TPlayedAnimation PlayAnimation(const std::uint8_t* data, std::size_t size);

// 2^27 pixels: 512 MiB of composed pictures, a minute of a 640 x 480 animation at 25 frames
// a second.
inline constexpr std::int64_t kMaxShownPixels = std::int64_t{1} << 27;

} // namespace gifimage::imageio
