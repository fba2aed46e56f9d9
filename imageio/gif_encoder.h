#pragma once
// GIF files made of the pictures of a desktop framework: true-colour pictures are reduced to a
// palette of their own, indexed ones keep their table. Pixels of alpha below half become
// transparent. One picture makes a still; several make an animation in which every picture
// replaces the one before (its disposal gives the background back, so see-through parts show
// through to what is behind the animation, not to the picture before).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gif/base/settings.h"

namespace gifimage::imageio {

struct TEncodeOptions {
    // How a true-colour picture is dithered to its palette (ditherNone for none).
    TDitherMethod Dither = ditherFloydSteinberg;
    // The palette size of a true-colour picture: 2 to 256, rounded up to a power of two, as a
    // GIF colour table holds.
    int Colors = 256;
    // Written as a comment extension when not empty.
    std::string Comment;
    // For animations: repetitions after the first showing, -1 for ever, 0 for none.
    int Repetitions = -1;
    // For animations: the optimiser's level (0 to 3) applied before writing.
    int OptimizeLevel = 2;
};

// Row by row from the top; Stride in words (true colour) or bytes (indices) from row to row.
struct TArgbPicture {
    int Width = 0;
    int Height = 0;
    const std::uint32_t* Pixels = nullptr; // 0xAARRGGBB, straight alpha
    std::ptrdiff_t Stride = 0;
};
struct TIndexedPicture {
    int Width = 0;
    int Height = 0;
    const std::uint8_t* Indices = nullptr;
    std::ptrdiff_t Stride = 0;
    std::vector<std::uint32_t> Table; // 0xAARRGGBB, at most 256
};

class TGifEncoder {
public:
    explicit TGifEncoder(TEncodeOptions options);
    ~TGifEncoder();
    TGifEncoder(const TGifEncoder&) = delete;
    TGifEncoder& operator=(const TGifEncoder&) = delete;

    // Adds a picture shown for delay hundredths of a second (ignored for a still). Raises
    // std::exception for an empty picture, an index outside the table or a picture larger
    // than the library takes.
    void Add(const TArgbPicture& picture, int delay);
    void Add(const TIndexedPicture& picture, int delay);

    int Count() const;

    // The whole file. Raises std::exception when no picture was added.
    std::vector<std::uint8_t> Finish();

private:
    struct TState;
    std::unique_ptr<TState> State_;
};

} // namespace gifimage::imageio
