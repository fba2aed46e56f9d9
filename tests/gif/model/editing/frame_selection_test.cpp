// Choosing, dropping and reordering frames: the frames that stay, in their order, with their
// timing; the loop count on the first frame only; refusals that change nothing.

#include "gif/model/editing/frame_selection.h"

#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "gif/model/animation_facts.h"
#include "tests/gif/model/editing/editing_fixture.h"
#include "tests/support/giflib_oracle.h"

namespace editingtest {
namespace {

using namespace gifimage;
using testsupport::DecodeWithGiflib;

// The delays giflib reads, frame by frame (each frame of MixedAnimation has its own).
std::vector<int> Delays(const Bytes& gif) {
    std::vector<int> delays;
    for (const auto& frame : DecodeWithGiflib(gif).Frames)
        delays.push_back(frame.DelayCentiseconds);
    return delays;
}

bool CarriesLoop(const testsupport::OracleFrame& frame) {
    const std::string extensions(frame.Extensions.begin(), frame.Extensions.end());
    return extensions.find("NETSCAPE2.0") != std::string::npos;
}

TEST(FrameSelection, KeepsTheChosenFramesInTheirOrderWithTheLoopOnTheFirst) {
    const struct {
        const char* Name;
        bool Delete;
        std::vector<int> Indices;
        std::vector<int> Delays;
    } cases[] = {
        {"the first ones", false, {0, 1}, {10, 20}},
        {"reordered, the first frame moving back", false, {3, 2, 0}, {40, 30, 10}},
        {"a frame twice is copied", false, {1, 1, 1}, {20, 20, 20}},
        {"deleting the first", true, {0}, {20, 30, 40}},
        {"deleting with repeats, in any order", true, {3, 1, 3}, {10, 30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto image = Loaded(MixedAnimation());
        if (c.Delete)
            DeleteFrames(*image, c.Indices);
        else
            SelectFrames(*image, c.Indices);
        const Bytes saved = Saved(*image);
        const auto read = DecodeWithGiflib(saved);
        ASSERT_TRUE(read.Complete);
        EXPECT_EQ(Delays(saved), c.Delays);
        EXPECT_EQ(LoopInForce(*image).LoopCount(), 3);
        for (std::size_t i = 0; i < read.Frames.size(); ++i)
            EXPECT_EQ(CarriesLoop(read.Frames[i]), i == 0) << "frame " << i;
    }
}

TEST(FrameSelection, AFrameThatDoesNotExistOrAnEmptyResultIsRefusedBeforeAnyChange) {
    const struct {
        bool Delete;
        std::vector<int> Indices;
    } cases[] = {{false, {}}, {false, {0, 4}}, {false, {-1}}, {true, {0, 1, 2, 3}}, {true, {7}}};
    const Bytes input = MixedAnimation();
    for (const auto& c : cases) {
        const auto image = Loaded(input);
        EXPECT_THROW(c.Delete ? DeleteFrames(*image, c.Indices) : SelectFrames(*image, c.Indices),
                     GIFException);
        EXPECT_EQ(Saved(*image), Saved(*Loaded(input)));
    }
}

TEST(FrameSelection, CommentsAfterTheLastPictureStayAtTheEnd) {
    using namespace testsupport;
    const auto image = Loaded(Animation(
        1, 1, {Frame(0, 0, 1, 1, {1}, 5), Frame(0, 0, 1, 1, {2}, 6), Comment({"the end"})}));
    SelectFrames(*image, {1, 0});
    const auto read = DecodeWithGiflib(Saved(*image));
    ASSERT_EQ(read.Frames.size(), 2u);
    EXPECT_EQ(read.Frames[0].DelayCentiseconds, 6);
    const std::string trailing(read.TrailingExtensions.begin(), read.TrailingExtensions.end());
    EXPECT_NE(trailing.find("the end"), std::string::npos);
}

} // namespace
} // namespace editingtest
