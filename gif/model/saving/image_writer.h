#pragma once
// Writing a document: header, then every frame (its extensions, image descriptor, local colour
// table and image data), then the trailer. Only the blocks the document holds are written:
// saving adds no looping, comment or graphic control extension of its own.

#include "host/core/stream.h"

namespace gifimage {

class TEncodeAhead;
class TGIFDocument;
class TGIFFrame;
class TGIFFrameList;

// The whole stream, with "Saving..." progress.
void SaveImage(TGIFDocument& image, host::TStream& stream);
// The frames in order, with a progress notification after each. A large image's frames are
// encoded ahead on worker threads, as many as its ThreadCount (see TEncodeAhead); the bytes are
// the same.
void SaveFrames(TGIFFrameList& frames, host::TStream& stream);
// One frame; imageIndexBits is the document's MaxIndexBits, which a frame without a local
// table is written against. With ahead, the frame's image data may have been encoded already.
void SaveFrame(TGIFFrame& frame, host::TStream& stream, int imageIndexBits,
               TEncodeAhead* ahead = nullptr);
// The image data that follows the descriptor and the local table, with the encoder the
// document's Encoding names.
void WriteFramePixels(const TGIFFrame& frame, host::TStream& stream, int imageIndexBits);

} // namespace gifimage
