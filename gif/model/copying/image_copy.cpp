// Copying whole images, and making an image of any other graphic.

#include "gif/model/copying/image_copy.h"

#include <memory>

#include "gif/base/messages.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "host/core/exceptions.h"
#include "host/core/mul_div.h"

namespace gifimage {

namespace {

void CopySettings(TGIFDocument& dest, const TGIFDocument& source) {
    dest.SetPainterPriority(source.PainterPriority());
    dest.SetBackgroundFillColor(source.BackgroundFillColor());
    dest.SetPaintOptions(source.PaintOptions());
    dest.SetReductionMethod(source.ReductionMethod());
    dest.SetDitherMethod(source.DitherMethod());
    dest.SetReductionPalette(source.ReductionPalette());
}

} // namespace

void CopyImage(TGIFDocument& dest, const TGIFDocument& source) {
    dest.ClearAll();
    // The copy reports to the source's handlers; afterwards this image has none at all.
    dest.OnProgress = source.OnProgress;
    dest.OnGIFWarning = source.OnGIFWarning;
    const host::TRect none{};
    const auto progress = [&](host::TProgressStage stage, int percent) {
        dest.Progress(&dest, stage, static_cast<std::uint8_t>(percent), false, none,
                      messages::sProgressCopying);
    };
    progress(host::TProgressStage::psStarting, 0);
    try {
        dest.FileHeader().Assign(&source.FileHeader());
        CopySettings(dest, source);
        const int count = source.Frames().ItemCount();
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<TGIFFrame> frame = dest.NewFrame();
            frame->Assign(source.Frames().FrameAt(i));
            dest.AppendFrame(std::move(frame));
            progress(host::TProgressStage::psRunning, host::win::MulDiv(i + 1, 100, count));
        }
    } catch (...) {
        progress(host::TProgressStage::psEnding, 0);
        dest.OnProgress = nullptr;
        dest.OnGIFWarning = nullptr;
        throw;
    }
    progress(host::TProgressStage::psEnding, 100);
    dest.OnProgress = nullptr;
    dest.OnGIFWarning = nullptr;
}

void ImportImage(TGIFDocument& dest, const host::TPersistent* source) {
    dest.ClearAll();
    std::unique_ptr<TGIFFrame> frame = dest.NewFrame();
    try {
        frame->Assign(source);
    } catch (const host::EConvertError&) {
        // The frame cannot import it: the source may still know how to become a GIF image.
        frame.reset();
        dest.host::TGraphic::Assign(source);
        return;
    }
    dest.AppendFrame(std::move(frame));
}

} // namespace gifimage
