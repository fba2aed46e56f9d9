#pragma once
// Recording what an animation shows: the image is played on a synchronous painter, exactly as
// on screen, onto a surface that stands for its logical screen, and every picture the painter
// leaves there at the end of a frame is handed to the caller.

#include <functional>

namespace host {
class TBitmap;
}

namespace gifimage {

class TGIFDocument;

// Gets the index of the frame just drawn and the pass it belongs to (0 for the first); the
// surface holds the picture. Answers false to stop the playing.
using TPictureSink = std::function<bool(int frame, int pass)>;

// Plays passes passes of the image onto surface (passes after the first start where the
// looping extension says, and only when the caller asks for them). Transparent pixels leave
// the surface as it was. No delay is waited for (poNoWait), whatever clock the process runs
// on: the frames follow each other as fast as they are composed, and the caller learns each
// one's delay from the animation's facts (FrameDelayUnits). Raises what made the painter fail.
// The image's OnFrameEnd, OnAnimationRepeat and OnGIFWarning are used meanwhile and put back
// afterwards.
void RecordAnimation(TGIFDocument& image, host::TBitmap& surface, int passes,
                     const TPictureSink& onPicture);

} // namespace gifimage
