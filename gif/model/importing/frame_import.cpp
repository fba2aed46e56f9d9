// Importing graphics into a frame: the dispatch of TGIFSubImage::Assign for every source that
// is not a frame, the bitmap import and the import of other graphics through a bitmap.

#include <memory>

#include "gif/base/messages.h"
#include "gif/base/settings.h"
#include "gif/model/image.h"
#include "gif/model/importing/graphic_rendering.h"
#include "gif/model/sub_image.h"
#include "gif/raster/dib_reader.h"
#include "gif/reduce/pixel_mask.h"
#include "gif/reduce/reduce_bitmap_colors.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/picture.h"

namespace gifimage {

void TGIFSubImage::Import(const host::TPersistent* source) {
    if (const auto* picture = dynamic_cast<const host::TPicture*>(source)) {
        Assign(picture->Graphic());
        return;
    }
    const auto* graphic = dynamic_cast<const host::TGraphic*>(source);
    if (graphic == nullptr) {
        // The source may know how to become a frame; if not, the conversion error.
        TGIFItem::Assign(source);
        return;
    }
    try {
        if (const auto* bitmap = dynamic_cast<const host::TBitmap*>(graphic)) {
            const std::unique_ptr<TPixelMask> mask = TransparentPixels(*bitmap);
            ImportBitmap(*bitmap, mask.get());
        } else {
            ImportGraphic(*graphic);
        }
    } catch (...) {
        // No half-built frame stays behind.
        ResetFrame();
        throw;
    }
}

void TGIFSubImage::ImportBitmap(const host::TBitmap& bitmap, const TPixelMask* transparent) {
    ResetFrame();
    if (bitmap.Empty())
        return;
    SetFrameBounds(FrameLeft(), FrameTop(), bitmap.Width(), bitmap.Height());
    // A mask that leaves every pixel visible changes nothing.
    const TPixelMask* mask = transparent != nullptr && transparent->Any() ? transparent : nullptr;

    const host::TPixelFormat format = PixelFormatOf(bitmap);
    if (format == host::pf1bit || format == host::pf4bit || format == host::pf8bit) {
        // Indexed pictures keep their indices and colours.
        NewFrameBitmap();
        FrameBitmap_->Assign(&bitmap);
    } else {
        const TGIFImage* image = OwnerImage();
        FrameBitmap_ =
            ReduceBitmapColors(bitmap, image ? image->ReductionMethod() : DefaultReductionMethod,
                               image ? image->DitherMethod() : DefaultDitherMethod,
                               image ? image->ReductionBitCount() : DefaultReductionBitCount,
                               image ? image->ReductionPalette() : 0, mask);
    }
    const host::TPixelFormat noted = PixelFormatOf(*FrameBitmap_);
    AllocatePixels();

    ConversionProgress(host::TProgressStage::psStarting, 0, false);
    const auto finish = [this](int percent) {
        const TGIFImage* image = OwnerImage();
        ConversionProgress(host::TProgressStage::psEnding, percent,
                           image != nullptr && image->PaletteModified());
    };
    try {
        switch (noted) {
        case host::pf1bit: {
            TDIBReader reader(*FrameBitmap_, host::pf1bit);
            CopyIndices1(reader);
            break;
        }
        case host::pf4bit: {
            TDIBReader reader(*FrameBitmap_, host::pf4bit);
            CopyIndices4(reader);
            break;
        }
        case host::pf8bit: {
            TDIBReader reader(*FrameBitmap_, host::pf8bit);
            CopyIndices8(reader);
            break;
        }
        default: {
            TDIBReader reader(*FrameBitmap_, host::pf24bit);
            IndexTrueColor(reader, mask);
        }
        }
        if (mask != nullptr)
            ApplyMaskBitmap(*mask);
    } catch (...) {
        finish(0);
        throw;
    }
    finish(100);
}

void TGIFSubImage::ImportGraphic(const host::TGraphic& graphic) {
    ResetFrame();
    if (graphic.Empty())
        return;
    host::TBitmap picture;
    const std::unique_ptr<TPixelMask> mask = RenderForImport(graphic, picture);
    ImportBitmap(picture, mask.get());
}

void TGIFSubImage::ConversionProgress(host::TProgressStage stage, int percent, bool redraw) {
    if (TGIFImage* image = OwnerImage())
        image->Progress(this, stage, static_cast<std::uint8_t>(percent), redraw, host::TRect{},
                        messages::sProgressConverting);
}

} // namespace gifimage
