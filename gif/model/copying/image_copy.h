#pragma once
// Copying whole images, and making an image of any other graphic.

namespace host {
class TPersistent;
} // namespace host

namespace gifimage {

class TGIFDocument;

// Makes dest a copy of source: frames, tables, extensions, pixels and the drawing settings.
// The copy reports to the source's progress and warning handlers; afterwards dest has none.
void CopyImage(TGIFDocument& dest, const TGIFDocument& source);
// Empties dest and imports source as its one frame; a source no frame can import may still
// know how to become a GIF image, else the conversion error.
void ImportImage(TGIFDocument& dest, const host::TPersistent* source);

} // namespace gifimage
