// Cutting, mirroring and turning an animation: every picture the result shows (as the test
// kit's composer plays it through giflib) is the input's picture cut, mirrored or turned, for
// frames of every disposal, with transparency, interlacing and tables of their own.

#include "gif/model/editing/screen_geometry.h"

#include <functional>
#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "tests/gif/model/editing/editing_fixture.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/viewer_composer.h"

namespace editingtest {
namespace {

using namespace gifimage;
using testsupport::DecodeWithGiflib;
using testsupport::PlayAsViewer;
using testsupport::Viewer;
using testsupport::ViewerPicture;
using testsupport::ViewerPlay;

// Where the result's pixel (x, y) comes from in an input picture of width x height.
using SourceOf = std::function<std::pair<int, int>(int x, int y, int width, int height)>;

struct Case {
    const char* Name;
    std::function<void(TGIFDocument&)> Edit;
    int Width, Height; // of the result
    SourceOf Source;
};

// The input's pictures moved as source says; pictures that come out alike one after the
// other count once, as the composer counts them.
std::vector<ViewerPicture> Expected(const ViewerPlay& input, const Case& c) {
    std::vector<ViewerPicture> pictures;
    for (const ViewerPicture& picture : input.Pictures) {
        ViewerPicture moved{std::vector<std::uint32_t>(std::size_t(c.Width) * c.Height),
                            picture.Delay, picture.Untimed};
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x) {
                const auto [sx, sy] = c.Source(x, y, input.Width, input.Height);
                moved.Pixels[std::size_t(y) * c.Width + x] =
                    picture.Pixels[std::size_t(sy) * input.Width + sx];
            }
        if (!pictures.empty() && pictures.back().Pixels == moved.Pixels)
            pictures.back().Delay += moved.Delay;
        else
            pictures.push_back(moved);
    }
    return pictures;
}

SourceOf Cut(int left, int top) {
    return [=](int x, int y, int, int) { return std::pair{left + x, top + y}; };
}

TEST(ScreenGeometry, EveryPictureIsTheInputsPictureMoved) {
    const Case cases[] = {
        {"flip h", [](TGIFDocument& d) { FlipScreen(d, true); }, 6, 4,
         [](int x, int y, int w, int) {
             return std::pair{w - 1 - x, y};
         }},
        {"flip v", [](TGIFDocument& d) { FlipScreen(d, false); }, 6, 4,
         [](int x, int y, int, int h) {
             return std::pair{x, h - 1 - y};
         }},
        {"rotate 90", [](TGIFDocument& d) { RotateScreen(d, 1); }, 4, 6,
         [](int x, int y, int, int h) {
             return std::pair{y, h - 1 - x};
         }},
        {"rotate 180", [](TGIFDocument& d) { RotateScreen(d, 2); }, 6, 4,
         [](int x, int y, int w, int h) {
             return std::pair{w - 1 - x, h - 1 - y};
         }},
        {"rotate 270", [](TGIFDocument& d) { RotateScreen(d, 3); }, 4, 6,
         [](int x, int y, int w, int) {
             return std::pair{w - 1 - y, x};
         }},
        {"rotate -90 is 270", [](TGIFDocument& d) { RotateScreen(d, -1); }, 4, 6,
         [](int x, int y, int w, int) {
             return std::pair{w - 1 - y, x};
         }},
        {"crop inside", [](TGIFDocument& d) { CropScreen(d, 1, 1, 4, 2); }, 4, 2, Cut(1, 1)},
        {"crop past the edge is clipped", [](TGIFDocument& d) { CropScreen(d, 4, 2, 10, 10); }, 2,
         2, Cut(4, 2)},
        {"crop leaving frames outside", [](TGIFDocument& d) { CropScreen(d, 0, 3, 2, 1); }, 2, 1,
         Cut(0, 3)},
        {"crop to one pixel", [](TGIFDocument& d) { CropScreen(d, 5, 0, 1, 1); }, 1, 1, Cut(5, 0)},
    };
    const Bytes input = MixedAnimation();
    const ViewerPlay before = PlayAsViewer(input, Viewer::Giflib);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto image = Loaded(input);
        c.Edit(*image);
        const ViewerPlay after = PlayAsViewer(Saved(*image), Viewer::Giflib);
        EXPECT_EQ(after.Frames, 4);
        EXPECT_EQ(after.Loop, 3);
        ASSERT_EQ(after.Width, c.Width);
        ASSERT_EQ(after.Height, c.Height);
        const std::vector<ViewerPicture> expected = Expected(before, c);
        ASSERT_EQ(after.Pictures.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(after.Pictures[i].Pixels, expected[i].Pixels) << "picture " << i;
            EXPECT_EQ(after.Pictures[i].Delay, expected[i].Delay) << "picture " << i;
        }
    }
}

TEST(ScreenGeometry, ACropWithNothingOfTheScreenIsRefusedAndChangesNothing) {
    const Bytes input = MixedAnimation();
    for (const auto& [left, top, width, height] :
         {std::array{6, 0, 2, 2}, std::array{0, 4, 1, 1}, std::array{0, 0, 0, 3}}) {
        const auto image = Loaded(input);
        EXPECT_THROW(CropScreen(*image, left, top, width, height), GIFException);
        EXPECT_EQ(Saved(*image), Saved(*Loaded(input)));
    }
}

TEST(ScreenGeometry, AFramePastTheScreensEdgeIsCutThereBeforeTurning) {
    using namespace testsupport;
    const Bytes input =
        Animation(2, 2, {Frame(0, 0, 2, 2, {0, 1, 2, 3}), Frame(1, 1, 3, 1, {3, 3, 3})});
    for (const auto& turn : std::vector<std::function<void(TGIFDocument&)>>{
             [](TGIFDocument& d) { RotateScreen(d, 1); },
             [](TGIFDocument& d) { FlipScreen(d, true); }}) {
        const auto image = Loaded(input);
        turn(*image);
        const auto read = DecodeWithGiflib(Saved(*image));
        ASSERT_TRUE(read.Complete);
        EXPECT_EQ(read.Width, 2);
        for (const auto& frame : read.Frames) {
            EXPECT_LE(frame.Left + frame.Width, 2);
            EXPECT_LE(frame.Top + frame.Height, 2);
        }
    }
}

} // namespace
} // namespace editingtest
