#pragma once
// Bringing the GIF library up before the calendar's window exists and down after it is gone.
//
// These are the steps of the library's own start-up that the calendar relies on: TGIFImage
// registered with the picture container (so that Image1's picture can hold a copy of the day's
// image) and the display-depth test behind automatic dithering. The GIF library has no start-up
// routine of its own yet; when it has one, this is the one place that calls it instead.

namespace lumette {

class TLibraryStartup {
public:
    // On the main thread, after the host has installed its screen-depth hook.
    TLibraryStartup();
    // Unregisters TGIFImage; every image must be gone by then.
    ~TLibraryStartup();

    TLibraryStartup(const TLibraryStartup&) = delete;
    TLibraryStartup& operator=(const TLibraryStartup&) = delete;
};

} // namespace lumette
