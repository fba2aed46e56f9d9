#pragma once
// The facts of an animation that everything which plays, inspects or rewrites it must agree on:
// which looping extension is in force and where, and for each frame the delay, disposal,
// transparency and user-input flag that apply. The painter, the timeline, the optimiser and
// the command line all read them here.
//
// The optimiser's screen model (gif/model/optimizing/screen_model.h) is kept apart from the
// painter's composer on purpose: the tests judge one by the other, so they share these facts
// but no drawing code.

#include <cstdint>

#include "gif/model/graphic_control_extension.h"

namespace gifimage {

class TGIFAppExtNSLoop;
class TGIFDocument;
class TGIFFrame;

// The name the format's documentation gives the disposal values.
using FrameDisposal = TDisposalMethod;

// Library-wide timing values, in delay units of a hundredth of a second.
extern int DefaultFrameDelay; // after a frame without a delay of its own
extern int MinimumFrameDelay; // smaller positive delays are raised to it
extern int MaximumFrameDelay; // the largest delay of a synchronous painter

// The looping extension in force: the first in stream order, and the frame that carries it.
struct TLoopInForce {
    TGIFAppExtNSLoop* Extension = nullptr;
    int FrameIndex = -1;
    // The stored count (0: for ever), or -1 without a looping extension.
    int LoopCount() const;
};
TLoopInForce LoopInForce(const TGIFDocument& image);

// The first looping extension of one frame, or null.
TGIFAppExtNSLoop* FrameLoopExtension(const TGIFFrame& frame);

// The graphic control whose disposal applies: of several, the last one, as players act on the
// last they read before the image.
TGIFGraphicControlExtension* DisposingControl(const TGIFFrame& frame);
// Its disposal, DisposalUnspecified without one (values 4 to 7 stay as read).
int DisposalOf(const TGIFFrame& frame);
// Whether what the frame leaves on the screen stays for the next frame: no disposal and
// DisposalKeep mean the same to every player.
bool LeavesFrameShown(int disposal);
// Whether a frame with this disposal builds on the picture before it without bringing back an
// older one: no disposal, DisposalKeep or DisposalRestoreBackground (not restore-previous, and
// none of the values 4 to 7 that players read differently).
bool BuildsOnPreviousPicture(int disposal);

// What the frame's graphic control in force (the frame's ControlExtension: the first one)
// says; the defaults of a frame without one otherwise.
struct TFrameControl {
    int DelayHundredths = 0;
    bool Transparent = false;
    std::uint8_t TransparentIndex = 0;
    bool UserInput = false;
};
TFrameControl FrameControlOf(const TGIFFrame& frame);

// The delay in units that follows frame: its graphic control extension's delay when above 0,
// at least MinimumFrameDelay and, for a synchronous painter, at most MaximumFrameDelay (it
// holds up its caller meanwhile); DefaultFrameDelay otherwise.
int FrameDelayUnits(const TGIFFrame& frame, bool threaded);

} // namespace gifimage
