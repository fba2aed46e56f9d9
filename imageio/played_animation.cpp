#include "imageio/played_animation.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "gif/base/settings.h"
#include "gif/model/animation_facts.h"
#include "gif/model/comment_extension.h"
#include "gif/model/drawing/animation_recording.h"
#include "gif/model/drawing/animation_timeline.h"
#include "gif/model/drawing/frame_pacing.h"
#include "gif/model/facade/image.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/surface.h"
#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "host/threads/virtual_clock.h"
#include "imageio/library_access.h"

namespace gifimage::imageio {

namespace {

// The painter waits on the process's clock and runs on the thread the library calls main: while
// a file is played, the reading thread is the main thread and a virtual clock on which every
// delay passes at once stands in for the clock. Only the modules play files, in a library of
// their own, so no program's painters are disturbed.
class TPlayingAtOnce {
public:
    TPlayingAtOnce() : Before_(&host::CurrentClock()) {
        host::SetMainThread();
        host::SetClock(&Clock_);
    }
    ~TPlayingAtOnce() { host::SetClock(Before_); }
    TPlayingAtOnce(const TPlayingAtOnce&) = delete;
    TPlayingAtOnce& operator=(const TPlayingAtOnce&) = delete;

private:
    const TLibraryAccess Access_;
    host::TClock* Before_;
    host::TVirtualClock Clock_;
};

std::string CommentsOf(const TGIFImage& image) {
    std::string text;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFExtensionList& extensions = image.Frames().FrameAt(i)->Extensions();
        for (int e = 0; e < extensions.ItemCount(); ++e)
            if (const auto* comment =
                    dynamic_cast<const TGIFCommentExtension*>(extensions.ExtensionAt(e)))
                text += (text.empty() ? "" : "\n") + comment->Lines().Text();
    }
    return text;
}

// Looping extension count 0 is for ever; without one the animation plays once.
int RepetitionsOf(const TGIFImage& image) {
    const int stored = image.LoopCount();
    if (stored < 0)
        return 0;
    return stored == 0 ? -1 : stored;
}

// The surface's pixels, with the key colour (nothing drawn there) as transparent.
std::vector<std::uint32_t> SurfacePixels(host::TBitmap& surface, std::uint32_t key) {
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(surface.Width()) * surface.Height());
    for (int y = 0; y < surface.Height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(surface.ScanLine(y));
        for (int x = 0; x < surface.Width(); ++x) {
            const std::uint32_t color = row[x] & 0xFFFFFF;
            pixels.push_back(color == key ? 0 : color | 0xFF000000u);
        }
    }
    return pixels;
}

void LoadImage(TGIFImage& image, const std::uint8_t* data, std::size_t size) {
    host::TMemoryStream stream;
    stream.WriteBuffer(data, static_cast<std::int64_t>(size));
    stream.SetPosition(0);
    image.LoadFromStream(stream);
}

} // namespace

TPlayedAnimation PlayAnimation(const std::uint8_t* data, std::size_t size) {
    const TPlayingAtOnce playing;
    TGIFImage image;
    LoadImage(image, data, size);
    TPlayedAnimation played;
    played.Width = image.Width();
    played.Height = image.Height();
    played.Repetitions = RepetitionsOf(image);
    played.Comments = CommentsOf(image);
    if (image.Frames().ItemCount() == 0 || image.Width() <= 0 || image.Height() <= 0)
        return played;
    const std::int64_t screen = std::int64_t{image.Width()} * image.Height();
    const std::int64_t budget = kMaxShownPixels;
    if (screen > budget)
        throw std::length_error("the logical screen of " + std::to_string(image.Width()) + " x " +
                                std::to_string(image.Height()) +
                                " pixels exceeds the image size limit");
    // The screen starts in a colour no table holds: what still shows it is see-through.
    const host::TColor key = UnusedColor(image, image);
    const std::uint32_t keyBgrx =
        host::gdi::BgrxOf(static_cast<host::COLORREF>(host::ColorToRGB(key)));
    host::TBitmap surface;
    surface.SetPixelFormat(host::pfDevice);
    surface.Canvas().Brush().SetColor(key);
    surface.SetSize(image.Width(), image.Height());
    RecordAnimation(image, surface, 1, [&](int frame, int) {
        if (screen * static_cast<std::int64_t>(played.Pictures.size() + 1) > budget) {
            played.Truncated = true;
            return false;
        }
        const int units = FrameDelayUnits(*image.Frames().FrameAt(frame), true);
        played.Pictures.push_back({SurfacePixels(surface, keyBgrx), units * DelayUnitMs});
        return true;
    });
    return played;
}

} // namespace gifimage::imageio
