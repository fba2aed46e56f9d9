// The optimiser's progress: told as the work goes, on the caller's thread, with the document
// lock let go; and an abort from the handler stops the optimisation at the end of the pass it
// interrupted, or leaves the image as it was for a level, which works on copies.

#include <algorithm>
#include <thread>
#include <vector>

#include "gif/model/facade/sub_image.h"
#include "gif/model/optimizing/optimization_levels.h"
#include "host/core/exceptions.h"
#include "tests/gif/model/optimizing/optimizer_fixture.h"

namespace optimizertest {
namespace {

using namespace gifimage;
using testsupport::Animation;
using testsupport::Frame;

// Five frames, each repeating most of the one before: every frame after the first merges.
Bytes Repeating() {
    return Animation(3, 1,
                     {Frame(0, 0, 3, 1, {1, 1, 1}, 10), Frame(0, 0, 3, 1, {1, 2, 1}, 10),
                      Frame(0, 0, 3, 1, {1, 2, 3}, 10), Frame(0, 0, 3, 1, {3, 2, 3}, 10),
                      Frame(0, 0, 3, 1, {3, 1, 3}, 10)});
}

using Handler = std::function<void(host::TProgressStage, int)>;

void Listen(TGIFImage& image, const Handler& handler) {
    image.OnProgress = [handler](host::TObject*, host::TProgressStage stage, std::uint8_t percent,
                                 bool, const host::TRect&,
                                 const std::string&) { handler(stage, percent); };
}

class OptimizerProgress : public OptimizerTest {};

TEST_F(OptimizerProgress, ArrivesWhileThePassStillWorks) {
    const auto image = LoadBytes(Repeating());
    // Merging runs from the last frame to the first: at the first running notification the
    // last frame is merged and the second is not yet.
    std::vector<std::vector<bool>> merged;
    Listen(*image, [&](host::TProgressStage stage, int) {
        EXPECT_FALSE(image->DocumentLock().HeldByThisThread());
        if (stage != host::TProgressStage::psRunning)
            return;
        std::vector<bool> now;
        for (int i = 0; i < image->Frames().ItemCount(); ++i)
            now.push_back(image->Frames().FrameAt(i)->HasTransparency());
        merged.push_back(now);
    });
    image->OptimizeImage(OptimizeMerge, reduceNone, ditherNone, 8);
    ASSERT_GE(merged.size(), 4u);
    EXPECT_TRUE(merged.front()[4]);
    EXPECT_FALSE(merged.front()[1]);
    EXPECT_TRUE(merged.back()[1]);
}

TEST_F(OptimizerProgress, AnAbortEndsTheOptimisationWhenItsPassIsComplete) {
    const Bytes gif = Repeating();
    const auto original = LoadBytes(gif);
    const auto image = LoadBytes(gif);
    std::vector<int> endings;
    Listen(*image, [&](host::TProgressStage stage, int percent) {
        if (stage == host::TProgressStage::psEnding)
            endings.push_back(percent);
        if (stage == host::TProgressStage::psRunning)
            throw host::EAbort();
    });
    EXPECT_THROW(image->OptimizeImage(OptimizeMerge | OptimizeCrop, reduceNone, ditherNone, 8),
                 host::EAbort);
    EXPECT_EQ(endings, std::vector<int>{0});
    // The merge went through to the second frame; the crop never started.
    EXPECT_TRUE(image->Frames().FrameAt(1)->HasTransparency());
    EXPECT_EQ(image->Frames().FrameAt(4)->FrameWidth(), 3);
    EXPECT_EQ(AnimationChange(*original, *image), std::nullopt);
}

// Three frames of 128 x 128, enough pixels for the third level to run its ways side by side.
Bytes LargeRepeating() {
    std::vector<std::vector<std::uint8_t>> pictures(3, std::vector<std::uint8_t>(128 * 128, 1));
    for (std::size_t i = 0; i < pictures[1].size(); i += 7)
        pictures[1][i] = 2;
    for (std::size_t i = 0; i < pictures[2].size(); i += 5)
        pictures[2][i] = 3;
    return Animation(128, 128,
                     {Frame(0, 0, 128, 128, pictures[0], 10),
                      Frame(0, 0, 128, 128, pictures[1], 10),
                      Frame(0, 0, 128, 128, pictures[2], 10)});
}

struct LevelCase {
    int Level;
    Bytes Gif;
};

// Each level; the last, the third on an image large enough for its ways to run side by side.
std::vector<LevelCase> LevelCases() {
    return {{1, Repeating()}, {2, Repeating()}, {3, Repeating()}, {3, LargeRepeating()}};
}

TEST_F(OptimizerProgress, ALevelTellsOneRiseFromNoneToAllOnTheCallersThread) {
    for (const auto& [level, gif] : LevelCases()) {
        const auto image = LoadBytes(gif);
        std::vector<host::TProgressStage> stages;
        std::vector<int> percents;
        // The third level's ways run side by side; what they tell reaches the caller's thread.
        const std::thread::id caller = std::this_thread::get_id();
        Listen(*image, [&](host::TProgressStage stage, int percent) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            stages.push_back(stage);
            percents.push_back(percent);
        });
        OptimizeAtLevel(*image, level);
        ASSERT_GE(stages.size(), 3u) << "level " << level;
        EXPECT_EQ(stages.front(), host::TProgressStage::psStarting);
        EXPECT_EQ(stages.back(), host::TProgressStage::psEnding);
        EXPECT_EQ(percents.back(), 100);
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end())) << "level " << level;
        EXPECT_EQ(std::count(stages.begin(), stages.end(), host::TProgressStage::psStarting), 1);
    }
}

TEST_F(OptimizerProgress, AnAbortLeavesALevelsImageAsItWas) {
    for (const auto& [level, gif] : LevelCases()) {
        const auto image = LoadBytes(gif);
        const Bytes before = EncodedBytes(*image);
        Listen(*image, [](host::TProgressStage stage, int) {
            if (stage == host::TProgressStage::psRunning)
                throw host::EAbort();
        });
        EXPECT_THROW(OptimizeAtLevel(*image, level), host::EAbort) << "level " << level;
        image->OnProgress = nullptr;
        EXPECT_EQ(EncodedBytes(*image), before) << "level " << level;
    }
}

} // namespace
} // namespace optimizertest
