#pragma once
// What an animation shows, as a viewer sees it: the sequence of distinct pictures on the
// logical screen, how long each stays, and how often the whole repeats. Two files whose
// timelines are equal show the same animation, however differently they are made: a picture
// that two frames show one after the other is one picture shown for their time together.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/core/colors.h"

namespace gifimage {

class TGIFDocument;

// One picture of the timeline. Frame and Pass tell where the painter showed it first.
struct TTimelinePicture {
    int Frame = 0;
    int Pass = 0;
    int DelayUnits = 0;     // as a threaded painter waits, summed over the frames that show it
    std::uint64_t Hash = 0; // of the pixels
};

struct TAnimationTimeline {
    int Width = 0;
    int Height = 0;
    // The loop count the painter honours (0 for endless), or -1 when the animation plays once.
    int LoopCount = -1;
    std::vector<TTimelinePicture> Pictures;
    // The pixels (device colour values) of the picture asked for when playing, else empty.
    std::vector<host::TColor> KeptPicture;
};

// Plays the first two passes of the image (the second shows how a repetition starts) over
// the background colour and sums up what it shows. keep names the picture whose pixels are
// kept, or -1. Runs at once: no delay is waited for.
TAnimationTimeline PlayTimeline(TGIFDocument& image, host::TColor background, int keep = -1);

// A colour that no table of either image holds: pixels of that colour in a recording are the
// background showing through.
host::TColor UnusedColor(const TGIFDocument& a, const TGIFDocument& b);

// Where two timelines first differ, in words; nothing when they are equal. The pixels are
// compared by their hashes only: PictureDifference tells which pixel differs.
std::optional<std::string> TimelineDifference(const TAnimationTimeline& a,
                                              const TAnimationTimeline& b, int& picture);

// The first pixel in which two kept pictures of width differ, in words, with see-through
// pixels (of background) called so.
std::string PictureDifference(const std::vector<host::TColor>& a,
                              const std::vector<host::TColor>& b, int width,
                              host::TColor background);

} // namespace gifimage
