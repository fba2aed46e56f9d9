// The image's notifications while painters play it: on the main thread, never from a painter
// thread, and a modified palette announced once rather than at every frame built after it.

#include <thread>

#include "gif/model/facade/sub_image.h"
#include "host/graphics/palette.h"
#include "host/threads/main_thread.h"
#include "tests/gif/model/drawing/painter_fixture.h"

namespace paintertest {
namespace {

using namespace gifimage;

using PainterNotifications = PainterTest;

TEST_F(PainterNotifications, ChangeAndProgressReachTheMainThreadAndAPaletteChangeIsAnnouncedOnce) {
    auto image = LoadImage(EndlessAnimation(), poThreaded | poAnimate | poLoop | poDirectPaint);
    int offMainThread = 0;
    int progress = 0;
    std::vector<host::TObject*> changes;
    image->OnProgress = [&](host::TObject*, host::TProgressStage, std::uint8_t, bool,
                            const host::TRect&, const std::string&) {
        offMainThread += !host::IsMainThread();
        ++progress;
    };
    image->OnChange = [&](host::TObject* sender) {
        offMainThread += !host::IsMainThread();
        changes.push_back(sender);
    };
    // Stretched to twice its size, the animation is drawn through its frames' bitmaps.
    TDestination destination(4, 2);
    image->Draw(destination.Canvas(), destination.Rect());
    // The first frame is shown, and the second frame's bitmap built ahead on the painter's
    // thread: starting, its one row and ending for each.
    RunMainThreadFor(10);
    EXPECT_EQ(progress, 2 * 3);
    EXPECT_TRUE(changes.empty());

    // A new palette for the first frame drops its bitmap. Two bitmaps are then built with the
    // modified palette, on the painter's thread: the third frame's, and the first frame's
    // again.
    TGIFSubImage& first = *image->Frames().FrameAt(0);
    first.SetFramePalette(host::CopyPalette(first.FramePalette()));
    EXPECT_TRUE(image->PaletteModified());
    RunMainThreadFor(2 * 3600);
    // The change itself, then one announcement; OnChange names the image, whoever changed.
    EXPECT_EQ(changes, (std::vector<host::TObject*>{image.get(), image.get()}));
    EXPECT_FALSE(image->PaletteModified());
    EXPECT_EQ(progress, 4 * 3);
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(PainterNotifications, FramesDrawnFromTheirIndicesBuildNothingAndAnnounceAPaletteChangeOnce) {
    auto image = LoadImage(EndlessAnimation(), poThreaded | poAnimate | poLoop | poDirectPaint);
    int progress = 0;
    std::vector<host::TObject*> changes;
    image->OnProgress = [&](host::TObject*, host::TProgressStage, std::uint8_t, bool,
                            const host::TRect&, const std::string&) { ++progress; };
    image->OnChange = [&](host::TObject* sender) {
        EXPECT_TRUE(host::IsMainThread());
        changes.push_back(sender);
    };
    TDestination destination(2, 1);
    image->Draw(destination.Canvas(), destination.Rect());
    RunMainThreadFor(10);
    TGIFSubImage& first = *image->Frames().FrameAt(0);
    first.SetFramePalette(host::CopyPalette(first.FramePalette()));
    RunMainThreadFor(2 * 3600);
    EXPECT_EQ(changes, (std::vector<host::TObject*>{image.get(), image.get()}));
    EXPECT_FALSE(image->PaletteModified());
    EXPECT_EQ(progress, 0);
    EXPECT_FALSE(first.HasFrameBitmap());
}

} // namespace
} // namespace paintertest
