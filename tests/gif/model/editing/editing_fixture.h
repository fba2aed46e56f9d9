#pragma once
// Loading the animations the editing tests change, and the way back to their bytes.

#include <memory>

#include "gif/model/facade/image.h"
#include "tests/support/edited_animation.h"

namespace editingtest {

using testsupport::Bytes;
using testsupport::MixedAnimation;

std::unique_ptr<gifimage::TGIFImage> Loaded(const Bytes& bytes);

// The file the image writes.
Bytes Saved(gifimage::TGIFImage& image);

} // namespace editingtest
