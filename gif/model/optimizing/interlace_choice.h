#pragma once
// Interlacing stores a frame's rows in four passes so that a slow reader can show a coarse
// picture early. The picture itself is the same either way, and rows stored in order often
// pack better, since neighbouring rows look alike.

namespace gifimage {

class TGIFFrame;

// Stores an interlaced frame's rows in order when that makes its pixel data smaller; answers
// whether it did. imageIndexBits as for PixelDataSize.
bool DropInterlaceWhenSmaller(TGIFFrame& frame, int imageIndexBits);

} // namespace gifimage
