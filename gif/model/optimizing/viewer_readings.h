#pragma once
// Where a file leaves something unsaid, the common viewers fill it in differently: some reuse
// the disposal of the frame before for a frame whose disposal is 0, some keep the delay and
// disposal of the frame before for a frame without a graphic control, and browsers show
// delays of 0 and 1 hundredths as 10. The optimiser's picture of an animation is the one a
// frame's own graphic control gives; it may only change what every viewer reads alike.

namespace gifimage {

class TGIFDocument;

// Whether every viewer reads the same disposal for every frame (0 and 1 both keep the
// picture): no frame leaves its disposal unsaid after a frame that restores, and no frame
// has several graphic controls, which viewers read in different orders. Only then does the
// picture the optimiser plays hold for all of them.
bool ViewersAgreeOnDisposals(const TGIFDocument& image);

// The frames that hold a picture: more than one make an animation, which shows its time and
// its repetitions (it plays and ends, or loops), and so is never the same as a still.
int PictureFrameCount(const TGIFDocument& image);

// Whether every viewer waits a delay of that many hundredths as it is, so that two such
// delays added up show as long as the two one after the other.
bool DelayReadsAlike(int delay);

} // namespace gifimage
