#include "gif/model/importing/graphic_rendering.h"

#include "gif/reduce/pixel_mask.h"
#include "host/core/exceptions.h"
#include "host/graphics/icon.h"
#include "host/graphics/metafile.h"

namespace gifimage {

namespace {

// Drawing and copying raise what the drawing layer and the graphic raise; any of those makes
// the import try the other way.
template <typename First, typename Second> void EitherWay(First first, Second second) {
    try {
        first();
    } catch (const host::Exception&) {
        second();
    }
}

} // namespace

std::unique_ptr<TPixelMask> TransparentPixels(const host::TBitmap& bitmap) {
    if (!bitmap.Transparent() || bitmap.Empty())
        return nullptr;
    // The mask is made on a copy: asking the caller's bitmap for it would change its state.
    host::TBitmap copy;
    copy.Assign(&bitmap);
    return std::make_unique<TPixelMask>(copy.MaskHandle(), copy.Width(), copy.Height());
}

void RenderToBitmap(host::TBitmap& bitmap, host::TGraphic& graphic) {
    bitmap.SetPixelFormat(host::pf24bit);
    bitmap.SetSize(graphic.Width(), graphic.Height());
    bitmap.Canvas().Draw(0, 0, graphic);
}

std::unique_ptr<TPixelMask> IconMask(host::TIcon& icon) {
    host::gdi::ICONINFO info;
    if (!host::gdi::GetIconInfo(icon.Handle(), info))
        return nullptr;
    auto mask = std::make_unique<TPixelMask>(info.hbmMask, icon.Width(), icon.Height());
    // The platform's bitmaps of the icon are the caller's.
    host::gdi::DeleteObject(info.hbmMask);
    host::gdi::DeleteObject(info.hbmColor);
    return mask;
}

void RenderMetafileOn(host::TBitmap& bitmap, host::TMetafile& metafile, host::TColor color) {
    bitmap.SetPixelFormat(host::pf24bit);
    bitmap.SetSize(metafile.Width(), metafile.Height());
    host::TCanvas& canvas = bitmap.Canvas();
    canvas.Brush().SetColor(color);
    canvas.Brush().SetStyle(host::bsSolid);
    canvas.FillRect(canvas.ClipRect());
    canvas.Draw(0, 0, metafile);
}

// Rendered on white and on black, the pixels the metafile draws are the same in both pictures;
// those it leaves untouched differ, and their exclusive-or is not zero.
std::unique_ptr<TPixelMask> MetafileMask(host::TMetafile& metafile, host::TBitmap& onWhite) {
    host::TBitmap onBlack;
    RenderMetafileOn(onBlack, metafile, host::clBlack);
    const host::TRect all = host::Rect(0, 0, onBlack.Width(), onBlack.Height());
    onBlack.Canvas().SetCopyMode(host::cmSrcInvert);
    onBlack.Canvas().CopyRect(all, onWhite.Canvas(), all);
    return std::make_unique<TPixelMask>(onBlack.Handle(), onBlack.Width(), onBlack.Height());
}

std::unique_ptr<TPixelMask> RenderForImport(const host::TGraphic& graphic, host::TBitmap& bitmap) {
    // Drawing does not change a graphic, but the drawing interface is not const.
    auto& source = const_cast<host::TGraphic&>(graphic);
    const auto draw = [&] { RenderToBitmap(bitmap, source); };
    const auto copy = [&] { bitmap.Assign(&graphic); };
    if (auto* icon = dynamic_cast<host::TIcon*>(&source)) {
        EitherWay(draw, copy);
        return IconMask(*icon);
    }
    if (auto* metafile = dynamic_cast<host::TMetafile*>(&source)) {
        EitherWay([&] { RenderMetafileOn(bitmap, *metafile, host::clWhite); }, copy);
        return MetafileMask(*metafile, bitmap);
    }
    EitherWay(copy, draw);
    return TransparentPixels(bitmap);
}

} // namespace gifimage
