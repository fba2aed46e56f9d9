// The X output of the calendar's frames against a real X server: what the window shows is read
// back from the server.

#include <QColor>
#include <QImage>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>

#include "app/x11_connection.h"
#include "app/x11_picture_cache.h"
#include "app/x11_window_output.h"
#include "tests/app/e2e/xvfb_display.h"

namespace {

using lumette::Owned;
using lumette::TX11WindowOutput;

constexpr int kWidth = 8;
constexpr int kHeight = 6;
const QRgb kRed = qRgb(200, 0, 0);
const QRgb kGreen = qRgb(0, 200, 0);
const QRgb kBlue = qRgb(0, 0, 200);

std::string DisplayOf(const e2e::XvfbDisplay& display) {
    for (const auto& [name, value] : display.Env())
        if (name == "DISPLAY")
            return value;
    return {};
}

class X11WindowOutput : public testing::Test {
protected:
    void SetUp() override {
        Connection_ = xcb_connect(DisplayOf(Display_).c_str(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(Connection_), 0);
        Screen_ = xcb_setup_roots_iterator(xcb_get_setup(Connection_)).data;
        Window_ = xcb_generate_id(Connection_);
        xcb_create_window(Connection_, XCB_COPY_FROM_PARENT, Window_, Screen_->root, 10, 10, kWidth,
                          kHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, Screen_->root_visual, 0,
                          nullptr);
        xcb_map_window(Connection_, Window_);
        Output_ = TX11WindowOutput::For(Connection_, Window_);
        ASSERT_TRUE(Output_);
    }
    void TearDown() override {
        Output_.reset();
        xcb_disconnect(Connection_);
    }

    // What the window shows at (x, y), once the server has taken every request before.
    QRgb Shown(int x, int y) {
        const auto image =
            Owned(xcb_get_image_reply(Connection_,
                                      xcb_get_image(Connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, Window_,
                                                    std::int16_t(x), std::int16_t(y), 1, 1, ~0u),
                                      nullptr));
        if (!image)
            return 0;
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, xcb_get_image_data(image.get()), 4);
        return pixel | 0xFF000000u;
    }

    // Draws one pixel into the window behind the output's back.
    void DrawOutside(int x, int y, QRgb colour) {
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(colour);
        const xcb_gcontext_t context = xcb_generate_id(Connection_);
        xcb_create_gc(Connection_, context, Window_, 0, nullptr);
        xcb_put_image(Connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, Window_, context, 1, 1,
                      std::int16_t(x), std::int16_t(y), 0, 24, 4, pixel.constBits());
        xcb_free_gc(Connection_, context);
    }

    e2e::XvfbDisplay Display_;
    xcb_connection_t* Connection_ = nullptr;
    xcb_screen_t* Screen_ = nullptr;
    xcb_window_t Window_ = 0;
    std::unique_ptr<TX11WindowOutput> Output_;
};

TEST_F(X11WindowOutput, SendsThePictureFirstAndThenOnlyTheBoxThatChanged) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(kRed);
    Output_->ShowChanges(picture, {0, 0});
    EXPECT_EQ(Shown(0, 0), kRed);
    EXPECT_EQ(Shown(kWidth - 1, kHeight - 1), kRed);

    // A pixel the output did not send stays as it is while others change around it.
    DrawOutside(0, 0, kGreen);
    picture.setPixel(2, 1, kBlue);
    picture.setPixel(6, 4, kBlue);
    Output_->ShowChanges(picture, {0, 0});
    EXPECT_EQ(Shown(2, 1), kBlue);
    EXPECT_EQ(Shown(6, 4), kBlue);
    EXPECT_EQ(Shown(4, 3), kRed) << "inside the box";
    EXPECT_EQ(Shown(0, 0), kGreen) << "outside the box, so not sent";

    // Nothing changed: nothing is sent.
    DrawOutside(4, 3, kGreen);
    Output_->ShowChanges(picture, {0, 0});
    EXPECT_EQ(Shown(4, 3), kGreen);
}

// Qt's paint shows a picture the output never sent; a later change back to what the output
// last sent must still reach the window.
TEST_F(X11WindowOutput, AnAreaDrawnByOthersIsSentAgainWhenThePictureChangesBack) {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(kRed);
    Output_->ShowChanges(picture, {0, 0});
    picture.setPixel(3, 3, kBlue);
    DrawOutside(3, 3, kBlue); // as Qt's paint would
    Output_->Drawn(picture, QRect(0, 0, kWidth, kHeight));
    picture.setPixel(3, 3, kRed);
    Output_->ShowChanges(picture, {0, 0});
    EXPECT_EQ(Shown(3, 3), kRed);
}

TEST_F(X11WindowOutput, PutsThePictureAtItsPlaceInTheWindow) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(kBlue);
    Output_->ShowChanges(picture, {5, 3});
    EXPECT_EQ(Shown(5, 3), kBlue);
    EXPECT_EQ(Shown(6, 4), kBlue);
    EXPECT_NE(Shown(4, 3), kBlue);
}

// A looping animation: the second time round each picture comes from the server's copy of it,
// which also holds when the order changes or the same picture comes twice.
TEST_F(X11WindowOutput, PicturesShownAgainAreShownAsTheyAre) {
    QImage pictures[3];
    for (QImage& picture : pictures) {
        picture = QImage(kWidth, kHeight, QImage::Format_RGB32);
        picture.fill(kRed);
    }
    pictures[1].setPixel(1, 1, kBlue);
    pictures[2].setPixel(6, 5, kGreen);
    const int order[] = {0, 1, 2, 0, 1, 2, 0, 2, 1, 1, 0, 1};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const QImage& picture = pictures[order[i]];
        Output_->ShowChanges(picture, {0, 0});
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                wrong += Shown(x, y) == picture.pixel(x, y) ? 0 : 1;
        EXPECT_EQ(wrong, 0) << "picture " << i;
    }
}

TEST_F(X11WindowOutput, KeepsPicturesWithinItsBudgetAndFindsOnlyEqualOnes) {
    using lumette::TX11PictureCache;
    QImage red(kWidth, kHeight, QImage::Format_RGB32);
    red.fill(kRed);
    QImage blue = red.copy();
    blue.setPixel(0, 0, kBlue);
    const std::size_t redHash = TX11PictureCache::HashOf(red);
    const std::size_t blueHash = TX11PictureCache::HashOf(blue);
    // Room for one picture: its copy here and its pixmap there.
    TX11PictureCache cache(Connection_, Window_, 24, 2 * red.sizeInBytes());
    EXPECT_EQ(cache.Find(red, redHash), -1);
    EXPECT_EQ(cache.Keep(red, redHash), 0);
    EXPECT_NE(cache.Pixmap(0), 0u);
    EXPECT_EQ(cache.Find(red.copy(), redHash), 0);
    EXPECT_EQ(cache.Find(blue, blueHash), -1);
    // Equal hashes alone find nothing.
    EXPECT_EQ(cache.Find(blue, redHash), -1);
    EXPECT_EQ(cache.Keep(blue, blueHash), -1) << "over the budget";
    cache.Clear();
    EXPECT_EQ(cache.Find(red, redHash), -1);
    EXPECT_EQ(cache.Keep(blue, blueHash), 0);
}

// More pictures than the cache holds: each is still shown as it is.
TEST_F(X11WindowOutput, AnAnimationLargerThanTheCacheIsShownAsPixels) {
    // More distinct pictures than the cache keeps.
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int i = 0; i < 1100; ++i) {
        picture.fill(qRgb(i % 256, (i / 256) % 256, 7));
        Output_->ShowChanges(picture, {0, 0});
    }
    EXPECT_EQ(Shown(3, 3), picture.pixel(3, 3));
    picture.fill(kBlue);
    Output_->ShowChanges(picture, {0, 0});
    EXPECT_EQ(Shown(3, 3), kBlue);
}

// A window of 32 bits depth would read the pixels' unused byte as their opacity.
TEST_F(X11WindowOutput, LeavesWindowsWithAlphaToQt) {
    const xcb_visualtype_t* argb = nullptr;
    for (auto depth = xcb_screen_allowed_depths_iterator(Screen_); depth.rem;
         xcb_depth_next(&depth))
        if (depth.data->depth == 32 && xcb_depth_visuals_length(depth.data) > 0)
            argb = xcb_depth_visuals(depth.data);
    if (!argb)
        GTEST_SKIP() << "the server has no 32-bit visual";
    const xcb_colormap_t colours = xcb_generate_id(Connection_);
    xcb_create_colormap(Connection_, XCB_COLORMAP_ALLOC_NONE, colours, Screen_->root,
                        argb->visual_id);
    const std::uint32_t values[] = {0, colours};
    const xcb_window_t window = xcb_generate_id(Connection_);
    xcb_create_window(Connection_, 32, window, Screen_->root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, argb->visual_id,
                      XCB_CW_BORDER_PIXEL | XCB_CW_COLORMAP, values);
    EXPECT_FALSE(TX11WindowOutput::For(Connection_, window));
}

} // namespace
