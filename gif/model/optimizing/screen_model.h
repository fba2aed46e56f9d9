#pragma once
// The optimiser's own model of what the screen shows while an animation plays: for every
// pixel of the logical screen a colour, or the backdrop (what lies behind the animation). It
// plays the frames with their disposals as a painter composes them, pass after pass, until
// the picture a pass starts on repeats, so that what it finds holds for every repetition. The
// optimiser asks it what a change would look like before it makes one.

#include <cstdint>
#include <functional>
#include <vector>

#include "host/core/types.h"

namespace gifimage {

class TGIFDocument;
class TGIFFrame;

class TScreenModel {
public:
    // A pixel of the screen: 0x00RRGGBB, or one of the two marks.
    using TPixel = std::uint32_t;
    static constexpr TPixel kBackdrop = 0x01000000;
    // Drawn with an index beyond its table: no colour anyone can rely on.
    static constexpr TPixel kUndefined = 0x02000000;

    explicit TScreenModel(TGIFDocument& image);

    // What frame's pixel at frame coordinates (x, y) puts on the screen: its colour, or
    // kBackdrop where it is transparent and leaves the screen alone.
    static TPixel FramePixel(const TGIFFrame& frame, int x, int y);

    TPixel At(int x, int y) const { return Screen_[static_cast<std::size_t>(y) * Width_ + x]; }
    // The frame's area clipped to the screen, in screen coordinates.
    host::TRect Area(const TGIFFrame& frame) const;

    // Plays the animation, calling before(i) just before frame i is drawn and after(i) just
    // after, with the screen as it stands then. Answers false when the passes do not settle:
    // what the calls found then need not hold for later passes.
    bool Play(const std::function<void(int)>& before, const std::function<void(int)>& after);

private:
    void PlayPass(int start, const std::function<void(int)>& before,
                  const std::function<void(int)>& after);
    void Draw(const TGIFFrame& frame);
    void RestoreBackground(const TGIFFrame& frame);

    TGIFDocument& Image_;
    int Width_;
    int Height_;
    std::vector<TPixel> Screen_;
};

// Whether some frame has a disposal (4 to 7) that painters draw when they copy frames straight
// to the screen but skip when they compose: the model cannot tell what such an animation
// shows.
bool HasUnknownDisposal(const TGIFDocument& image);

} // namespace gifimage
