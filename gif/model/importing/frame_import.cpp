// Importing graphics into a frame: the dispatch for every source that is not a frame, the
// bitmap import and the import of other graphics through a bitmap.

#include <memory>

#include "gif/base/messages.h"
#include "gif/base/settings.h"
#include "gif/model/document.h"
#include "gif/model/document_lock.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/frame.h"
#include "gif/model/importing/frame_import.h"
#include "gif/model/importing/frame_importer.h"
#include "gif/model/importing/graphic_rendering.h"
#include "gif/raster/dib_reader.h"
#include "gif/reduce/pixel_mask.h"
#include "gif/reduce/reduce_bitmap_colors.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/picture.h"

namespace gifimage {

void ImportIntoFrame(TGIFFrame& frame, const host::TPersistent* source) {
    TFrameImporter(frame).Import(source);
}

void TFrameImporter::Import(const host::TPersistent* source) {
    if (const auto* picture = dynamic_cast<const host::TPicture*>(source)) {
        Frame_.Assign(picture->Graphic());
        return;
    }
    const auto* graphic = dynamic_cast<const host::TGraphic*>(source);
    if (graphic == nullptr) {
        // The source may know how to become a frame; if not, the conversion error.
        Frame_.TGIFItem::Assign(source);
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
        Frame_.ResetFrame();
        throw;
    }
}

void TFrameImporter::ImportBitmap(const host::TBitmap& bitmap, const TPixelMask* transparent) {
    Frame_.ResetFrame();
    if (bitmap.Empty())
        return;
    // Apart from the edit below: a screen that grows asks the current painter to stop.
    Frame_.SetFrameBounds(Frame_.FrameLeft(), Frame_.FrameTop(), bitmap.Width(), bitmap.Height());
    // A mask that leaves every pixel visible changes nothing.
    const TPixelMask* mask = transparent != nullptr && transparent->Any() ? transparent : nullptr;
    // Indexed pictures keep their indices and colours; deeper ones are reduced, before the
    // frame is locked for the copy.
    const host::TPixelFormat format = PixelFormatOf(bitmap);
    std::unique_ptr<host::TBitmap> built;
    if (format == host::pf1bit || format == host::pf4bit || format == host::pf8bit) {
        built = std::make_unique<host::TBitmap>();
        built->Assign(&bitmap);
    } else {
        const TGIFDocument* image = Frame_.OwnerImage();
        built =
            ReduceBitmapColors(bitmap, image ? image->ReductionMethod() : DefaultReductionMethod,
                               image ? image->DitherMethod() : DefaultDitherMethod,
                               image ? image->ReductionBitCount() : DefaultReductionBitCount,
                               image ? image->ReductionPalette() : 0, mask);
    }

    ConversionProgress(host::TProgressStage::psStarting, 0, false);
    const auto finish = [this](int percent) {
        const TGIFDocument* image = Frame_.OwnerImage();
        ConversionProgress(host::TProgressStage::psEnding, percent,
                           image != nullptr && image->PaletteModified());
    };
    try {
        // One edit: a painter of the image never sees the pixels without their colours or
        // without the bitmap they came from.
        TDocumentLock::RunOn(LockOf(Frame_.OwnerImage()), [&] {
            Frame_.EditPixels([&](std::uint8_t* pixels) { CopyRows(*built, pixels, mask); });
            // The bitmap the pixels came from is the frame's bitmap.
            RenderingOf(Frame_).AdoptFrameBitmap(std::move(built));
            if (mask != nullptr)
                ApplyMaskBitmap(*mask);
        });
    } catch (...) {
        finish(0);
        throw;
    }
    finish(100);
}

void TFrameImporter::CopyRows(host::TBitmap& bitmap, std::uint8_t* pixels, const TPixelMask* mask) {
    switch (PixelFormatOf(bitmap)) {
    case host::pf1bit: {
        TDIBReader reader(bitmap, host::pf1bit);
        CopyPackedIndices(reader, 1, pixels);
        break;
    }
    case host::pf4bit: {
        TDIBReader reader(bitmap, host::pf4bit);
        CopyPackedIndices(reader, 4, pixels);
        break;
    }
    case host::pf8bit: {
        TDIBReader reader(bitmap, host::pf8bit);
        CopyIndices8(reader, pixels);
        break;
    }
    default: {
        TDIBReader reader(bitmap, host::pf24bit);
        IndexTrueColor(reader, mask, pixels);
    }
    }
}

void TFrameImporter::ImportGraphic(const host::TGraphic& graphic) {
    Frame_.ResetFrame();
    if (graphic.Empty())
        return;
    host::TBitmap picture;
    const std::unique_ptr<TPixelMask> mask = RenderForImport(graphic, picture);
    ImportBitmap(picture, mask.get());
}

void TFrameImporter::ConversionProgress(host::TProgressStage stage, int percent, bool redraw) {
    if (TGIFDocument* image = Frame_.OwnerImage())
        image->Progress(&Frame_, stage, static_cast<std::uint8_t>(percent), redraw, host::TRect{},
                        messages::sProgressConverting);
}

} // namespace gifimage
