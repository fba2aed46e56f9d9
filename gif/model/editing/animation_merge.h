#pragma once
// Putting animations together and taking frames out as animations of their own.

#include <memory>

namespace gifimage {

class TGIFDocument;

// Appends the pictures of source after those of document. Each frame keeps its colours: a
// frame that used the source's global table gets it as its own table unless document's global
// table holds the same colours. The logical screen grows to hold both; document keeps its loop
// count, background and comments, the source's looping extension is not taken.
void AppendAnimation(TGIFDocument& document, const TGIFDocument& source);

// A new animation of the source's header, global table and screen with one picture: the
// frame at index (counted as PictureCount counts), as stored, not composed.
std::unique_ptr<TGIFDocument> SingleFrameAnimation(const TGIFDocument& source, int index);

} // namespace gifimage
