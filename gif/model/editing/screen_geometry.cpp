#include "gif/model/editing/screen_geometry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/animation_facts.h"
#include "gif/model/document.h"

namespace gifimage {

namespace {

// A picture frame's pixels, row by row, and where they sit.
struct TFramePicture {
    int Left, Top, Width, Height;
    std::vector<std::uint8_t> Pixels;
};

TFramePicture PictureOf(const TGIFFrame& frame) {
    const std::uint8_t* pixels = frame.Pixels();
    return {frame.FrameLeft(), frame.FrameTop(), frame.FrameWidth(), frame.FrameHeight(),
            std::vector<std::uint8_t>(pixels, pixels + frame.PixelBytes())};
}

void StorePicture(TGIFFrame& frame, const TFramePicture& picture) {
    frame.SetFrameBounds(picture.Left, picture.Top, picture.Width, picture.Height);
    if (!picture.Pixels.empty())
        frame.EditPixels([&](std::uint8_t* pixels) {
            std::copy(picture.Pixels.begin(), picture.Pixels.end(), pixels);
        });
}

// Makes the screen square, so that it holds the frames of either orientation while they are
// turned one by one.
void GrowToSquare(TGIFDocument& document) {
    const int side = std::max(document.ScreenWidth(), document.ScreenHeight());
    document.SetScreenWidth(side);
    document.SetScreenHeight(side);
}

template <typename Change> void ForEachPicture(TGIFDocument& document, Change change) {
    for (int i = 0; i < document.Frames().ItemCount(); ++i) {
        TGIFFrame& frame = *document.Frames().FrameAt(i);
        if (!frame.IsEmpty())
            change(frame);
    }
}

// A frame outside the cut: one pixel of its transparent colour (index 0 made transparent
// when it has none). Disposal to the background would clear that pixel, so it keeps instead.
void MakeInvisible(TGIFFrame& frame) {
    const TFrameControl control = FrameControlOf(frame);
    const int transparent = control.Transparent ? control.TransparentIndex : 0;
    if (!control.Transparent)
        frame.SetTransparentIndex(transparent);
    if (DisposalOf(frame) == DisposalRestoreBackground)
        frame.SetDisposal(DisposalKeep);
    StorePicture(frame, {0, 0, 1, 1, {static_cast<std::uint8_t>(transparent)}});
}

void CropFrame(TGIFFrame& frame, int left, int top, int right, int bottom) {
    const int x0 = std::max(left, frame.FrameLeft());
    const int y0 = std::max(top, frame.FrameTop());
    const int x1 = std::min(right, frame.FrameLeft() + frame.FrameWidth());
    const int y1 = std::min(bottom, frame.FrameTop() + frame.FrameHeight());
    if (x0 >= x1 || y0 >= y1) {
        MakeInvisible(frame);
        return;
    }
    const TFramePicture old = PictureOf(frame);
    TFramePicture cut{x0 - left, y0 - top, x1 - x0, y1 - y0, {}};
    cut.Pixels.reserve(static_cast<std::size_t>(cut.Width) * cut.Height);
    for (int y = y0; y < y1; ++y) {
        const auto row = old.Pixels.begin() + (y - old.Top) * old.Width + (x0 - old.Left);
        cut.Pixels.insert(cut.Pixels.end(), row, row + cut.Width);
    }
    StorePicture(frame, cut);
}

TFramePicture Flipped(const TFramePicture& picture, int screenWidth, int screenHeight,
                      bool horizontal) {
    TFramePicture flipped = picture;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x) {
            const int from = horizontal ? y * picture.Width + (picture.Width - 1 - x)
                                        : (picture.Height - 1 - y) * picture.Width + x;
            flipped.Pixels[static_cast<std::size_t>(y * picture.Width + x)] =
                picture.Pixels[static_cast<std::size_t>(from)];
        }
    if (horizontal)
        flipped.Left = screenWidth - picture.Left - picture.Width;
    else
        flipped.Top = screenHeight - picture.Top - picture.Height;
    return flipped;
}

// A quarter turn clockwise on a screen screenHeight high: the point (x, y) goes to
// (screenHeight - 1 - y, x).
TFramePicture TurnedOnce(const TFramePicture& picture, int screenHeight) {
    TFramePicture turned{screenHeight - picture.Top - picture.Height, picture.Left, picture.Height,
                         picture.Width, picture.Pixels};
    for (int y = 0; y < turned.Height; ++y)
        for (int x = 0; x < turned.Width; ++x)
            turned.Pixels[static_cast<std::size_t>(y * turned.Width + x)] =
                picture
                    .Pixels[static_cast<std::size_t>((picture.Height - 1 - x) * picture.Width + y)];
    return turned;
}

void CropFrames(TGIFDocument& document, int left, int top, int right, int bottom) {
    ForEachPicture(document, [&](TGIFFrame& frame) { CropFrame(frame, left, top, right, bottom); });
}

// A frame that reaches past the logical screen (some files have them) is cut at its edge, as
// players show it, so that it cannot be mirrored or turned off the screen.
void ClipToScreen(TGIFDocument& document) {
    CropFrames(document, 0, 0, document.ScreenWidth(), document.ScreenHeight());
}

} // namespace

void CropScreen(TGIFDocument& document, int left, int top, int width, int height) {
    const int x0 = std::max(left, 0);
    const int y0 = std::max(top, 0);
    const int x1 = std::min(left + width, document.ScreenWidth());
    const int y1 = std::min(top + height, document.ScreenHeight());
    if (width <= 0 || height <= 0 || x0 >= x1 || y0 >= y1)
        RaiseGIFError(messages::sCropOutsideScreen);
    CropFrames(document, x0, y0, x1, y1);
    document.SetScreenWidth(x1 - x0);
    document.SetScreenHeight(y1 - y0);
    document.Changed(&document);
}

void FlipScreen(TGIFDocument& document, bool horizontal) {
    ClipToScreen(document);
    const int width = document.ScreenWidth();
    const int height = document.ScreenHeight();
    ForEachPicture(document, [&](TGIFFrame& frame) {
        StorePicture(frame, Flipped(PictureOf(frame), width, height, horizontal));
    });
    document.Changed(&document);
}

void RotateScreen(TGIFDocument& document, int quarterTurns) {
    const int turns = ((quarterTurns % 4) + 4) % 4;
    if (turns != 0)
        ClipToScreen(document);
    for (int turn = 0; turn < turns; ++turn) {
        const int width = document.ScreenWidth();
        const int height = document.ScreenHeight();
        GrowToSquare(document);
        ForEachPicture(document, [&](TGIFFrame& frame) {
            StorePicture(frame, TurnedOnce(PictureOf(frame), height));
        });
        document.SetScreenWidth(height);
        document.SetScreenHeight(width);
    }
    document.Changed(&document);
}

} // namespace gifimage
