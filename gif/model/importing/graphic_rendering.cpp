#include "gif/model/importing/graphic_rendering.h"

#include "gif/reduce/pixel_mask.h"
#include "host/core/exceptions.h"
#include "host/graphics/icon.h"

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

std::unique_ptr<TPixelMask> RenderForImport(const host::TGraphic& graphic, host::TBitmap& bitmap) {
    // Drawing does not change a graphic, but the drawing interface is not const.
    auto& source = const_cast<host::TGraphic&>(graphic);
    const auto draw = [&] { RenderToBitmap(bitmap, source); };
    const auto copy = [&] { bitmap.Assign(&graphic); };
    if (auto* icon = dynamic_cast<host::TIcon*>(&source)) {
        EitherWay(draw, copy);
        return IconMask(*icon);
    }
    EitherWay(copy, draw);
    return TransparentPixels(bitmap);
}

} // namespace gifimage
