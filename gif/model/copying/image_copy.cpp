// Copying whole images: TGIFImage::Assign, and AssignTo a bitmap.

#include <memory>

#include "gif/base/messages.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "host/core/mul_div.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

void TGIFImage::Assign(const host::TPersistent* source) {
    if (source == this)
        return;
    if (source == nullptr) {
        ClearAll();
        return;
    }
    if (const auto* image = dynamic_cast<const TGIFImage*>(source)) {
        CopyImage(*image);
        return;
    }
    ImportGraphic(source);
}

void TGIFImage::AssignTo(host::TPersistent* dest) const {
    if (auto* bitmap = dynamic_cast<host::TBitmap*>(dest)) {
        // The whole picture is a cache of the image: building it leaves the image as it was.
        bitmap->Assign(const_cast<TGIFImage*>(this)->ImageBitmap());
        return;
    }
    TGraphic::AssignTo(dest);
}

void TGIFImage::CopyImage(const TGIFImage& source) {
    ClearAll();
    // The copy reports to the source's handlers; afterwards this image has none at all.
    OnProgress = source.OnProgress;
    OnGIFWarning = source.OnGIFWarning;
    const host::TRect none{};
    const auto progress = [&](host::TProgressStage stage, int percent) {
        Progress(this, stage, static_cast<std::uint8_t>(percent), false, none,
                 messages::sProgressCopying);
    };
    progress(host::TProgressStage::psStarting, 0);
    try {
        FileHeader_->Assign(source.FileHeader_.get());
        PainterPriority_ = source.PainterPriority_;
        BackgroundFillColor_ = source.BackgroundFillColor_;
        PaintOptions_ = source.PaintOptions_;
        ReductionMethod_ = source.ReductionMethod_;
        DitherMethod_ = source.DitherMethod_;
        SetReductionPalette(source.ReductionPalette_);
        const int count = source.Frames_->ItemCount();
        for (int i = 0; i < count; ++i) {
            auto frame = std::make_unique<TGIFSubImage>(this);
            frame->Assign(source.Frames_->FrameAt(i));
            AddFrame(frame.release());
            progress(host::TProgressStage::psRunning, host::win::MulDiv(i + 1, 100, count));
        }
    } catch (...) {
        progress(host::TProgressStage::psEnding, 0);
        OnProgress = nullptr;
        OnGIFWarning = nullptr;
        throw;
    }
    progress(host::TProgressStage::psEnding, 100);
    OnProgress = nullptr;
    OnGIFWarning = nullptr;
}

void TGIFImage::ImportGraphic(const host::TPersistent* source) {
    ClearAll();
    auto frame = std::make_unique<TGIFSubImage>(this);
    try {
        frame->Assign(source);
    } catch (const host::EConvertError&) {
        // The frame cannot import it: the source may still know how to become a GIF image.
        frame.reset();
        TGraphic::Assign(source);
        return;
    }
    AddFrame(frame.release());
}

} // namespace gifimage
