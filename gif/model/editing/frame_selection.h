#pragma once
// Choosing, dropping and reordering the frames of an animation. Frames are counted as a
// player shows them: only frames with a picture; the frames that carry nothing but extensions
// (comments after the last picture) keep their place at the end.

#include <vector>

namespace gifimage {

class TGIFDocument;
class TGIFFrame;

// The number of frames with a picture.
int PictureCount(const TGIFDocument& document);

// The frame of the picture at index; raises when there is no such picture.
TGIFFrame& PictureAt(const TGIFDocument& document, int index);

// Keeps the pictures at indices (counted among PictureCount), in that order; an index given
// twice gives a copy of the frame. The loop count in force is kept, on the new first frame.
// Raises, before anything changes, on an index out of range or an empty selection: a GIF
// without any picture is no animation.
void SelectFrames(TGIFDocument& document, const std::vector<int>& indices);

// Removes the pictures at indices (in any order; repeats count once). Raises as SelectFrames
// when an index is out of range or no picture would remain.
void DeleteFrames(TGIFDocument& document, const std::vector<int>& indices);

// Takes the looping extensions off the frame: a frame that moves away from the front must not
// carry one into the middle of the stream.
void DropLoopExtensions(TGIFFrame& frame);

} // namespace gifimage
