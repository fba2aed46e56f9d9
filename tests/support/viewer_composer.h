#pragma once
// An independent composer: plays a GIF file as giflib decodes it, the way each family of
// common viewers reads what a file leaves unsaid, and sums up what it shows. Files that an
// optimiser or an editor writes must show what their input showed in every one of them.
//
// What the viewers read differently:
// - giflib-based players: a frame's disposal and delay as its graphic control says, 0 without
//   one;
// - Pillow: a frame whose disposal is 0 (or that has no graphic control) keeps the disposal of
//   the frame before; a frame without a graphic control has no duration at all;
// - ImageMagick: a frame without a graphic control keeps the delay and disposal of the frame
//   before;
// - browsers: delays of 0 and 1 hundredths are shown as 10.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

enum class Viewer { Giflib, Pillow, ImageMagick, Browser };

struct ViewerPicture {
    std::vector<std::uint32_t> Pixels; // 0xRRGGBB, or one of the marks of the .cpp
    int Delay = 0;                     // hundredths as the viewer shows them, summed
    int Untimed = 0;                   // frames shown with no duration at all
};

struct ViewerPlay {
    int Width = 0, Height = 0;
    int Frames = 0;
    int Loop = -1; // the first looping extension's count, -1 without one
    // One pass; a picture that frames show one after the other counts once.
    std::vector<ViewerPicture> Pictures;
};

// Plays the file as viewer would; Frames is 0 when giflib cannot read it.
ViewerPlay PlayAsViewer(const std::vector<std::uint8_t>& gif, Viewer viewer);

// Where b first shows something else than a in some viewer, in words; nothing when every
// viewer shows the two alike.
std::optional<std::string> ViewerDifference(const std::vector<std::uint8_t>& a,
                                            const std::vector<std::uint8_t>& b);

} // namespace testsupport
