#pragma once
// The clipboard format of GIF images: one movable memory block holding a complete GIF stream,
// registered under the name "GIF Image".

#include <cstdint>

#include "host/clipboard/clipboard_data.h"
#include "host/core/gdi_objects.h"

namespace gifimage {

// The format's identifier; the same name always gives the same identifier, so it is registered
// on first use (library start-up does it).
std::uint16_t GIFClipboardFormat();

class TGIFDocument;

// Reads the image from the "GIF Image" form or the bitmap form (data 0: the clipboard's own);
// any other format raises "Unsupported clipboard format".
void LoadImageFromClipboard(TGIFDocument& image, std::uint16_t format, host::win::HANDLE data,
                            host::gdi::HPALETTE palette);
// Puts the GIF form on the open clipboard and gives the bitmap form back to the caller.
void SaveImageToClipboard(TGIFDocument& image, std::uint16_t& format, host::win::HANDLE& data,
                          host::gdi::HPALETTE& palette);

} // namespace gifimage
