#include <cstring>
#include <gtest/gtest.h>

#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/unknown_extension.h"
#include "host/core/stream.h"
#include "host/core/string_list.h"
#include "host/graphics/bitmap.h"
#include "tests/support/gif_builder.h"
#include "tests/support/image_loading.h"

namespace {

using namespace gifimage;
using namespace testsupport;

Bytes ExtensionBytes(const TGIFSubImage& frame) {
    host::TMemoryStream stream;
    const_cast<TGIFExtensionList&>(frame.Extensions()).SaveToStream(stream);
    return {stream.Memory(), stream.Memory() + stream.Size()};
}

// Four frames: transparent control + image, an unknown extension + image, a plain image, and a
// closing comment that forms an empty frame.
Bytes FourFrameFile() {
    const Bytes image = Image(1, 0, 2, 2, {0, 1, 1, 0});
    return Concat({Header(3, 2),
                   GraphicControl(0x09, 7, 1),
                   image,
                   {0x21, 0x02, 2, 'o', 'k', 0},
                   image,
                   image,
                   {0x21, 0xFE, 1, 'c', 0},
                   {0x3B}});
}

TEST(ImageCopy, CopiesFramesTablesExtensionsAndTheDrawingSettings) {
    TGIFImage source;
    Load(source, FourFrameFile());
    source.SetPaintOptions(poAnimate | poTile);
    source.SetPainterPriority(host::TThreadPriority::tpHigher);
    source.SetBackgroundFillColor(0x123456);
    source.SetReductionMethod(reduceGray256);
    source.SetDitherMethod(ditherStucki);
    source.SetReductionBitCount(3);
    source.SetEncoding(encRunLength);
    source.SetPlaybackSpeed(50);

    TGIFImage copy;
    copy.Assign(&source);
    ASSERT_EQ(copy.Frames().ItemCount(), 4);
    for (int i = 0; i < 3; ++i) {
        const TGIFSubImage* a = source.Frames().FrameAt(i);
        const TGIFSubImage* b = copy.Frames().FrameAt(i);
        EXPECT_EQ(std::memcmp(&a->Descriptor(), &b->Descriptor(), sizeof a->Descriptor()), 0);
        EXPECT_EQ(std::memcmp(a->Pixels(), b->Pixels(), 4), 0);
        EXPECT_EQ(ExtensionBytes(*a), ExtensionBytes(*b)) << i;
    }
    const TGIFSubImage* transparent = copy.Frames().FrameAt(0);
    EXPECT_TRUE(transparent->HasTransparency());
    ASSERT_NE(transparent->ControlExtension(), nullptr);
    EXPECT_EQ(transparent->ControlExtension()->TransparentIndex(), 1);
    EXPECT_NE(
        dynamic_cast<TGIFUnknownExtension*>(copy.Frames().FrameAt(1)->Extensions().ExtensionAt(0)),
        nullptr);
    // The closing comment forms a frame without pixels; it is copied with its extensions, which
    // a copy would otherwise lose from the file.
    EXPECT_TRUE(copy.Frames().FrameAt(3)->IsEmpty());
    EXPECT_EQ(ExtensionBytes(*copy.Frames().FrameAt(3)), ExtensionBytes(*source.Frames().FrameAt(3)));

    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.GlobalColorMap().EntryCount(), 2);
    EXPECT_EQ(copy.PaintOptions(), poAnimate | poTile);
    EXPECT_EQ(copy.PainterPriority(), host::TThreadPriority::tpHigher);
    EXPECT_EQ(copy.BackgroundFillColor(), 0x123456);
    EXPECT_EQ(copy.ReductionMethod(), reduceGray256);
    EXPECT_EQ(copy.DitherMethod(), ditherStucki);
    EXPECT_EQ(copy.ReductionBitCount(), DefaultReductionBitCount);
    EXPECT_EQ(copy.Encoding(), DefaultEncoding);
    EXPECT_EQ(copy.PlaybackSpeed(), DefaultPlaybackSpeed);
}

TEST(ImageCopy, ReportsToTheSourcesHandlersThenHasNone) {
    TGIFImage source;
    Load(source, FourFrameFile());
    std::vector<int> percents;
    source.OnProgress = [&](host::TObject*, host::TProgressStage, std::uint8_t percent, bool,
                            const host::TRect&, const std::string& msg) {
        EXPECT_EQ(msg, "Copying...");
        percents.push_back(percent);
    };
    TGIFImage copy;
    copy.OnGIFWarning = [](host::TObject*, std::uint8_t, const std::string&) {};
    copy.Assign(&source);
    EXPECT_EQ(percents, (std::vector<int>{0, 25, 50, 75, 100, 100}));
    EXPECT_FALSE(copy.OnGIFWarning);
    EXPECT_FALSE(copy.OnProgress);
}

TEST(ImageCopy, AFrameBitmapTheSourceBuiltIsCopiedButNotItsMask) {
    TGIFImage source;
    Load(source, FourFrameFile());
    ASSERT_NE(source.Frames().FrameAt(0)->FrameBitmap(), nullptr);
    TGIFImage copy;
    copy.Assign(&source);
    TGIFSubImage* frame = copy.Frames().FrameAt(0);
    ASSERT_TRUE(frame->HasFrameBitmap());
    EXPECT_NE(frame->FrameBitmap(), source.Frames().FrameAt(0)->FrameBitmap());
    EXPECT_EQ(frame->FrameBitmap()->ScanLine(0)[1], 1);
    EXPECT_FALSE(copy.Frames().FrameAt(1)->HasFrameBitmap());
    // The mask is built when first needed, with a new bitmap.
    EXPECT_TRUE(frame->MaskPending());
    EXPECT_TRUE(frame->HasFrameMask());
}

TEST(ImageCopy, SelfAndNone) {
    TGIFImage image;
    Load(image, FourFrameFile());
    image.Assign(&image);
    EXPECT_EQ(image.Frames().ItemCount(), 4);
    image.Assign(nullptr);
    EXPECT_TRUE(image.Empty());
}

TEST(ImageCopy, AnObjectNoSideCanConvertRaisesTheConversionError) {
    TGIFImage image;
    host::TStringList text;
    EXPECT_THROW(image.Assign(&text), host::EConvertError);
    EXPECT_TRUE(image.Empty());
}

} // namespace
