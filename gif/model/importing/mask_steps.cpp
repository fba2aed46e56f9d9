// Making the masked pixels of an imported frame transparent: they get a colour entry of their
// own, which a graphic control extension names as the transparent index.

#include <algorithm>
#include <vector>

#include "gif/model/document_lock.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/importing/frame_import.h"
#include "gif/model/importing/frame_importer.h"
#include "gif/model/importing/graphic_rendering.h"
#include "gif/reduce/pixel_mask.h"
#include "host/graphics/surface.h"

namespace gifimage {

void ApplyMaskHandle(TGIFFrame& frame, host::gdi::HBITMAP mask) {
    if (mask != 0)
        TFrameImporter(frame).ApplyMaskBitmap(
            TPixelMask(mask, frame.FrameWidth(), frame.FrameHeight()));
}

void ApplyIconMask(TGIFFrame& frame, host::TIcon& icon) {
    if (const std::unique_ptr<TPixelMask> mask = IconMask(icon))
        TFrameImporter(frame).ApplyMaskBitmap(*mask);
}

void ApplyMetafileMask(TGIFFrame& frame, host::TMetafile& metafile) {
    host::TBitmap onWhite;
    RenderMetafileOn(onWhite, metafile, host::clWhite);
    TFrameImporter(frame).ApplyMaskBitmap(*MetafileMask(metafile, onWhite));
}

// The transparent pixels give up the colours they had: a colour that only they used leaves
// the table, so that the transparent entry does not take the place of a visible colour. When
// the visible colours fill all 256 entries, the least used one is merged into its nearest.
void TFrameImporter::ApplyMaskBitmap(const TPixelMask& mask) {
    // One edit of the frame: a painter of its image sees it with the mask or without.
    TDocumentLock::RunOn(LockOf(Frame_.OwnerImage()), [&] { ApplyMaskLocked(mask); });
}

void TFrameImporter::ApplyMaskLocked(const TPixelMask& mask) {
    const int width = std::min(Frame_.FrameWidth(), mask.Width());
    const int height = std::min(Frame_.FrameHeight(), mask.Height());
    int visible = -1; // the index of one visible pixel
    bool anyMasked = false;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* pixels = Frame_.RowPointer(y);
        for (int x = 0; x < width; ++x) {
            if (mask.LeftOut(x, y))
                anyMasked = true;
            else if (visible < 0)
                visible = pixels[x];
        }
    }
    const auto forMasked = [&](std::uint8_t index) {
        Frame_.EditPixels([&](std::uint8_t* pixels) {
            for (int y = 0; y < height; ++y) {
                std::uint8_t* row = pixels + std::int64_t{y} * Frame_.FrameWidth();
                for (int x = 0; x < width; ++x)
                    if (mask.LeftOut(x, y))
                        row[x] = index;
            }
        });
    };
    if (anyMasked)
        forMasked(static_cast<std::uint8_t>(visible < 0 ? 0 : visible));
    Frame_.LocalColorMap().SortByUsage();
    if (!anyMasked)
        return;
    if (visible < 0)
        Frame_.LocalColorMap().RemoveAll();
    if (Frame_.LocalColorMap().EntryCount() == 256)
        MergeLeastUsedColor();
    const auto transparent =
        static_cast<std::uint8_t>(Frame_.LocalColorMap().AppendColor(host::clBlack));
    // Painting the masked pixels drops the bitmap, which shows the colours they had: the next
    // one is built with the mask.
    forMasked(transparent);
    TGIFGraphicControlExtension& control = Frame_.MakeControlExtension();
    control.SetTransparentFlag(true);
    control.SetTransparentIndex(transparent);
}

// After SortByUsage the last entry is the least used.
void TFrameImporter::MergeLeastUsedColor() {
    const int last = Frame_.LocalColorMap().EntryCount() - 1;
    std::vector<host::gdi::RGBQUAD> others;
    for (int i = 0; i < last; ++i) {
        const TGIFColor& c = Frame_.LocalColorMap().Entries()[i];
        others.push_back({c.Blue, c.Green, c.Red, 0});
    }
    const TGIFColor& c = Frame_.LocalColorMap().Entries()[last];
    const auto nearest = static_cast<std::uint8_t>(host::gdi::NearestColorIndex(std::move(others))(
        host::gdi::BgrxOf({c.Blue, c.Green, c.Red, 0})));
    Frame_.EditPixels([&](std::uint8_t* pixels) {
        std::replace(pixels, pixels + Frame_.PixelBytes(), static_cast<std::uint8_t>(last),
                     nearest);
    });
    Frame_.LocalColorMap().RemoveAt(last);
}

} // namespace gifimage
