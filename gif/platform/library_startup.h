#pragma once
// Library start-up and shutdown. Start-up binds TGIFImage to the picture container (files with
// the extension "GIF", in any case, load into a TGIFImage and copies of one are made through
// its class) and decides from the display's depth whether frames are dithered to the
// browser-safe palette (LowColorDisplay and AutoDitherOn: at most 8 bits per pixel); it also
// lets the heap keep freed frame memory for the next file (host/core/heap_policy.h). Shutdown
// undoes the registrations and frees the extension registries.
//
// Both run on the main thread: start-up before the first image is used, shutdown after the
// last one is gone. Calls while already started (or not started) do nothing.
//
// The thread layer needs no preparation before the first painter thread: its queue of calls
// to the main thread exists from the start.

namespace gifimage {

void GIFImageStartup();
void GIFImageShutdown();

// Start-up for the lifetime of the object, for a program's main or a test's fixture.
class TGIFImageLibrary {
public:
    TGIFImageLibrary() { GIFImageStartup(); }
    ~TGIFImageLibrary() { GIFImageShutdown(); }
    TGIFImageLibrary(const TGIFImageLibrary&) = delete;
    TGIFImageLibrary& operator=(const TGIFImageLibrary&) = delete;
};

} // namespace gifimage
