#include "tests/gif/model/optimizing/optimizer_fixture.h"

#include "gif/model/drawing/animation_timeline.h"
#include "gif/model/optimizing/optimization_levels.h"
#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "tests/support/image_loading.h"
#include "tests/support/viewer_composer.h"

namespace optimizertest {

using namespace gifimage;

void OptimizerTest::SetUp() {
    host::SetMainThread();
    host::SetClock(&Clock);
}

void OptimizerTest::TearDown() {
    host::SetClock(nullptr);
}

std::unique_ptr<TGIFImage> LoadBytes(const Bytes& bytes) {
    auto image = std::make_unique<TGIFImage>();
    testsupport::Load(*image, bytes);
    return image;
}

std::optional<std::string> AnimationChange(TGIFImage& before, TGIFImage& after) {
    const host::TColor background = UnusedColor(before, after);
    int picture = -1;
    return TimelineDifference(PlayTimeline(before, background), PlayTimeline(after, background),
                              picture);
}

std::unique_ptr<TGIFImage> OptimizedUnchanged(const Bytes& bytes, TOptimizeOptions options) {
    const std::unique_ptr<TGIFImage> original = LoadBytes(bytes);
    std::unique_ptr<TGIFImage> optimized = LoadBytes(bytes);
    optimized->OptimizeImage(options, reduceNone, ditherNone, 8);
    EXPECT_EQ(AnimationChange(*original, *optimized), std::nullopt) << "in memory";
    const std::vector<std::uint8_t> written = EncodedBytes(*optimized);
    const std::unique_ptr<TGIFImage> reread = LoadBytes(written);
    EXPECT_EQ(AnimationChange(*original, *reread), std::nullopt) << "written and read back";
    EXPECT_EQ(testsupport::ViewerDifference(bytes, written), std::nullopt);
    return optimized;
}

} // namespace optimizertest
