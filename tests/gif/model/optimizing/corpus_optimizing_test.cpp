// Every animation of the corpus and every day picture of the calendar, optimised at each
// level, written and read back, shows exactly what it showed before, to our own player and
// in the manner of every common viewer.

#include <filesystem>

#include "gif/model/optimizing/optimization_levels.h"
#include "tests/gif/model/optimizing/optimizer_fixture.h"
#include "tests/support/corpus.h"
#include "tests/support/image_loading.h"
#include "tests/support/viewer_composer.h"

namespace optimizertest {
namespace {

using namespace gifimage;

std::vector<std::string> Animations() {
    std::vector<std::string> files = testsupport::CorpusGifFiles();
    for (int day = 1; day <= 32; ++day)
        files.push_back(std::string(GIFIMAGE_PICTURES_DIR) + "/Bild" + std::to_string(day) +
                        ".gif");
    return files;
}

// The file as read, or null when it cannot be read or is no animation.
std::unique_ptr<TGIFImage> LoadAnimation(const std::vector<std::uint8_t>& bytes) {
    auto image = std::make_unique<TGIFImage>();
    try {
        testsupport::Load(*image, bytes);
    } catch (const std::exception&) {
        return nullptr;
    }
    return image->Frames().ItemCount() > 1 ? std::move(image) : nullptr;
}

class CorpusOptimizing : public OptimizerTest {};

TEST_F(CorpusOptimizing, EveryLevelShowsTheSameAnimation) {
    int animations = 0;
    for (const std::string& file : Animations()) {
        SCOPED_TRACE(file);
        const std::vector<std::uint8_t> bytes = testsupport::ReadFileBytes(file);
        const std::unique_ptr<TGIFImage> original = LoadAnimation(bytes);
        if (!original)
            continue;
        ++animations;
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const std::unique_ptr<TGIFImage> optimized = LoadBytes(bytes);
            OptimizeAtLevel(*optimized, level);
            const std::vector<std::uint8_t> written = EncodedBytes(*optimized);
            EXPECT_EQ(AnimationChange(*original, *LoadBytes(written)), std::nullopt);
            EXPECT_EQ(testsupport::ViewerDifference(bytes, written), std::nullopt);
        }
    }
    // The 31 animated day pictures and the corpus's animations.
    EXPECT_GE(animations, 31 + 3);
}

} // namespace
} // namespace optimizertest
