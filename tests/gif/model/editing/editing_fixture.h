#pragma once
// The animations the editing tests change, and the way back from an image to its bytes.

#include <memory>

#include "gif/model/facade/image.h"
#include "tests/support/gif_builder.h"

namespace editingtest {

using testsupport::Bytes;

// 6 x 4 pixels, four frames of 10, 20, 30 and 40 hundredths: a full opaque picture kept, a
// transparent frame restored to the background, an interlaced one restored to the previous
// picture and one with a table of its own and a transparent colour, without disposal; looping
// 3 times.
Bytes MixedAnimation();

std::unique_ptr<gifimage::TGIFImage> Loaded(const Bytes& bytes);

// The file the image writes.
Bytes Saved(gifimage::TGIFImage& image);

} // namespace editingtest
