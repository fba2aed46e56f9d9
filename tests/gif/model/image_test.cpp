#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "host/core/string_list.h"
#include "tests/support/raises.h"

namespace {

using testsupport::RaisedText;

using namespace gifimage;

TEST(Image, NewImageIsEmptyAndTakesTheDefaultsOfItsMoment) {
    const TGIFPaintOptions saved = DefaultPaintOptions;
    DefaultPaintOptions = saved | poDirectPaint;
    TGIFImage image;
    DefaultPaintOptions = saved;
    TGIFImage later;

    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.Height(), 0);
    EXPECT_EQ(image.RequiredVersion(), gifVersionNone);
    EXPECT_EQ(image.PaintOptions(), saved | poDirectPaint);
    EXPECT_EQ(later.PaintOptions(), kInitialPaintOptions);
    EXPECT_EQ(image.BackgroundFillColor(), host::clNone);
    EXPECT_EQ(image.ReductionMethod(), reduceBrowserSafe);
    EXPECT_EQ(image.PlaybackSpeed(), 100);
}

// A frame of the given bounds added to the image.
TGIFSubImage* AddFrame(TGIFImage& image, int left, int top, int width, int height) {
    auto* frame = new TGIFSubImage(&image);
    frame->SetFrameBounds(left, top, width, height);
    image.AddFrame(frame);
    return frame;
}

TEST(Image, SetWidthRefusesToCutFramesAndNotifiesOnlyRealChanges) {
    TGIFImage image;
    AddFrame(image, 10, 0, 41, 5);
    int changes = 0;
    image.OnChange = [&](host::TObject*) { ++changes; };

    EXPECT_EQ(RaisedText<GIFException>([&] { image.SetWidth(50); }), messages::sBadWidth);
    EXPECT_EQ(image.Width(), 51);
    EXPECT_EQ(changes, 0);

    image.SetWidth(51); // the current width
    EXPECT_EQ(changes, 0);
    image.SetWidth(60);
    EXPECT_EQ(changes, 1);
    EXPECT_THROW(image.SetHeight(4), GIFException);
    image.SetHeight(7);
    EXPECT_EQ(image.Height(), 7);
    EXPECT_EQ(changes, 2);
}

TEST(Image, AddFrameTakesFramesAndRefusesOtherObjects) {
    TGIFImage image;
    auto* frame = new TGIFSubImage(&image);
    EXPECT_EQ(image.AddFrame(frame), 0);
    EXPECT_EQ(image.Frames().FrameAt(0), frame);

    host::TStringList notAGraphic;
    EXPECT_EQ(RaisedText<GIFException>([&] { image.AddFrame(&notAGraphic); }),
              messages::sUnsupportedClass);
    EXPECT_EQ(image.Frames().ItemCount(), 1);
}

TEST(Image, RequiredVersionIsTheHighestOverTheFrames) {
    TGIFImage image;
    AddFrame(image, 0, 0, 1, 1);
    EXPECT_EQ(image.RequiredVersion(), gifVersion87a);
    TGIFSubImage* second = AddFrame(image, 0, 0, 1, 1);
    second->Extensions().Append(std::unique_ptr<TGIFItem>(new TGIFGraphicControlExtension(second)));
    EXPECT_EQ(image.RequiredVersion(), gifVersion89a);
}

TEST(Image, EqualsComparesIdentityNotContents) {
    TGIFImage a, b;
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_FALSE(a.Equals(&b));
}

TEST(Image, WarningsGoToTheHandlerOrAreDropped) {
    TGIFImage image;
    TGIFSubImage* frame = AddFrame(image, 0, 0, 4, 4);
    frame->SetFrameBounds(0, 0, 8, 4); // grows the screen without a handler: dropped

    std::vector<std::string> seen;
    host::TObject* sender = nullptr;
    image.OnGIFWarning = [&](host::TObject* s, std::uint8_t severity, const std::string& m) {
        EXPECT_EQ(severity, 1);
        sender = s;
        seen.push_back(m);
    };
    frame->SetFrameBounds(0, 0, 9, 4);
    EXPECT_EQ(seen, (std::vector<std::string>{messages::sBadWidth, messages::sScreenSizeExceeded}));
    EXPECT_EQ(sender, frame);
    EXPECT_EQ(image.Width(), 9);
}

TEST(Image, DitheringActive) {
    struct Case {
        TGIFPaintOptions options;
        bool autoDitherOn;
        bool expected;
    };
    const Case cases[] = {
        {poDither | poAutoDither, false, false},
        {poDither | poAutoDither, true, true},
        {poDither, false, true},
        {poAutoDither, true, false},
        {0, true, false},
    };
    const bool saved = AutoDitherOn;
    for (const Case& c : cases) {
        AutoDitherOn = c.autoDitherOn;
        TGIFImage image;
        image.SetPaintOptions(c.options);
        EXPECT_EQ(image.DitheringActive(), c.expected) << c.options << " " << c.autoDitherOn;
    }
    AutoDitherOn = saved;
}

TEST(Image, ClearAllEmptiesButKeepsBackgroundAndAspect) {
    TGIFImage image;
    AddFrame(image, 0, 0, 3, 3);
    image.GlobalColorMap().AppendColor(0x0000FF);
    image.FileHeader().SetBackgroundIndex(7);
    image.FileHeader().SetAspectByte(49);
    image.ClearAll();
    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(image.Width(), 0);
    EXPECT_EQ(image.GlobalColorMap().EntryCount(), 0);
    EXPECT_EQ(image.FileHeader().ScreenDescriptor().BackgroundIndex, 7);
    EXPECT_EQ(image.FileHeader().ScreenDescriptor().AspectByte, 49);
    EXPECT_EQ(image.FileHeader().ScreenDescriptor().PackedByte, 0x77);
}

} // namespace
