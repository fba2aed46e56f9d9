#pragma once
// How the document tells the services that keep state beside it of its changes. Drawing keeps
// the frames' bitmaps, the painters and the image's off-screen picture that way; the document
// itself knows nothing of what its observers do. Each document and each frame has at most one
// observer, which it owns and destroys with itself.

namespace gifimage {

// What happened to the document as a whole.
enum class TDocumentChange {
    // The frames are about to be edited in place, cleared or loaded anew: whatever plays them
    // must stop first. Announced outside the document lock.
    FramesEditing,
    // Frames were added or removed, or the logical screen changed size: a picture of the whole
    // screen is stale.
    ScreenChanged,
    // The global colour table changed: a palette made from it is stale.
    PaletteChanged,
    // The document is about to be destroyed; announced once, before any of its parts goes.
    Destroying,
};

// What happened to one frame.
enum class TFrameChange {
    // The pixels, their size or their transparency changed: anything built from them is stale.
    PixelsChanged,
    // The local colour table changed: a palette made from it is stale.
    PaletteChanged,
    // The pixels were just read from a stream.
    Decoded,
};

class TDocumentObserver {
public:
    virtual ~TDocumentObserver() = default;
    virtual void DocumentChanged(TDocumentChange change) = 0;
};

class TFrameObserver {
public:
    virtual ~TFrameObserver() = default;
    virtual void FrameChanged(TFrameChange change) = 0;
};

} // namespace gifimage
