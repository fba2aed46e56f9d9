#include "gif/model/drawing/animation_recording.h"
#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/drawing/image_rendering.h"

#include <optional>
#include <string>

#include "gif/model/document.h"
#include "gif/model/drawing/painter.h"
#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

namespace {

// Puts the image's handlers back as they were when the recording ends, however it ends.
class TSavedHandlers {
public:
    explicit TSavedHandlers(TGIFDocument& image)
        : Image_(image), FrameEnd_(image.OnFrameEnd), Repeat_(image.OnAnimationRepeat),
          Warning_(image.OnGIFWarning) {}
    ~TSavedHandlers() {
        Image_.OnFrameEnd = FrameEnd_;
        Image_.OnAnimationRepeat = Repeat_;
        Image_.OnGIFWarning = Warning_;
    }
    TSavedHandlers(const TSavedHandlers&) = delete;
    TSavedHandlers& operator=(const TSavedHandlers&) = delete;

private:
    TGIFDocument& Image_;
    host::TNotifyEvent FrameEnd_;
    host::TNotifyEvent Repeat_;
    TGIFWarningEvent Warning_;
};

} // namespace

void RecordAnimation(TGIFDocument& image, host::TBitmap& surface, int passes,
                     const TPictureSink& onPicture) {
    const TSavedHandlers saved(image);
    std::optional<std::string> failure;
    int pass = 0;
    image.OnGIFWarning = [&failure](host::TObject* sender, std::uint8_t,
                                    const std::string& message) {
        if (dynamic_cast<TGIFPainter*>(sender))
            failure = message;
    };
    image.OnAnimationRepeat = [&](host::TObject* sender) {
        if (++pass >= passes)
            dynamic_cast<TGIFPainter&>(*sender).RequestStop();
    };
    image.OnFrameEnd = [&](host::TObject* sender) {
        auto& painter = dynamic_cast<TGIFPainter&>(*sender);
        bool more = false;
        try {
            more = onPicture(painter.ActiveFrame(), pass);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        if (!more)
            painter.RequestStop();
    };
    // Endless repetition, cut off after the passes asked for: a file that loops only once
    // still shows what its second pass would.
    const TGIFPaintOptions options = poDirectPaint | poTransparent | poAnimate | poNoWait |
                                     (passes > 1 ? poLoop | poLoopForever : 0);
    RenderingOf(image).StartPainter(nullptr, surface.Canvas(),
                                    host::Rect(0, 0, image.Width(), image.Height()), options);
    if (failure)
        throw host::Exception(*failure);
}

} // namespace gifimage
