#include <cstring>
#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/clipboard/gif_clipboard.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/platform/library_startup.h"
#include "host/clipboard/clipboard.h"
#include "host/clipboard/clipboard_formats.h"
#include "host/clipboard/global_memory.h"
#include "host/core/stream.h"
#include "host/graphics/picture.h"
#include "tests/support/gif_builder.h"
#include "tests/support/image_loading.h"
#include "tests/support/pictures.h"
#include "tests/support/raises.h"

namespace {

using namespace gifimage;
using namespace testsupport;

Bytes TwoFrameFile() {
    return Concat({Header(3, 2, 4),
                   Image(0, 0, 3, 2, {0, 1, 2, 3, 2, 1}),
                   GraphicControl(0x09, 5, 1),
                   Image(1, 0, 2, 2, {3, 3, 1, 0}),
                   {0x3B}});
}

class GIFClipboard : public ::testing::Test {
protected:
    TGIFImageLibrary library_;
    void SetUp() override { ASSERT_TRUE(host::win::OpenClipboard()); }
    void TearDown() override {
        host::win::EmptyClipboard();
        host::win::CloseClipboard();
    }
};

TEST_F(GIFClipboard, StartupRegistersTheFormatByName) {
    EXPECT_EQ(GIFClipboardFormat(), host::win::RegisterClipboardFormatA("GIF Image"));
    EXPECT_TRUE(host::TPicture::SupportsClipboardFormat(GIFClipboardFormat()));
}

TEST_F(GIFClipboard, AnEmptyImageLeavesTheOutputsAndTheClipboardAlone) {
    TGIFImage image;
    std::uint16_t format = 77;
    host::win::HANDLE data = 88;
    host::gdi::HPALETTE palette = 99;
    image.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, 77);
    EXPECT_EQ(data, 88u);
    EXPECT_EQ(palette, 99u);
    EXPECT_FALSE(host::win::IsClipboardFormatAvailable(GIFClipboardFormat()));
}

TEST_F(GIFClipboard, TheGIFFormReadsBackToTheSameFrames) {
    TGIFImage image;
    Load(image, TwoFrameFile());
    std::uint16_t format = 0;
    host::win::HANDLE data = 0;
    host::gdi::HPALETTE palette = 0;
    image.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, host::win::CF_BITMAP); // the bitmap form, for the caller to put there
    EXPECT_NE(data, 0u);
    ASSERT_NE(host::win::SetClipboardData(format, data), 0u);

    TGIFImage pasted;
    pasted.LoadFromClipboardFormat(GIFClipboardFormat(), 0, 0);
    ASSERT_EQ(pasted.Frames().ItemCount(), 2);
    EXPECT_EQ(pasted.GlobalColorMap().EntryCount(), 4);
    for (int i = 0; i < 2; ++i) {
        const TGIFSubImage* a = image.Frames().FrameAt(i);
        const TGIFSubImage* b = pasted.Frames().FrameAt(i);
        ASSERT_EQ(a->PixelBytes(), b->PixelBytes());
        EXPECT_EQ(std::memcmp(a->Pixels(), b->Pixels(), static_cast<std::size_t>(a->PixelBytes())),
                  0);
    }
    EXPECT_TRUE(pasted.Frames().FrameAt(1)->HasTransparency());
}

// Only the bitmap form on the clipboard, as another program's picture leaves it: pasting imports
// the bitmap as the image's one frame (browser-safe colours keep their values under the default
// reduction).
TEST_F(GIFClipboard, TheBitmapFormIsImported) {
    const host::TColor colors[] = {host::RGB(255, 0, 51), host::RGB(0, 102, 204),
                                   host::RGB(255, 255, 255)};
    const auto bitmap = TrueColorBitmap(3, 2, [&](int x, int y) { return colors[(x + y) % 3]; });
    std::uint16_t format = 0;
    host::win::HANDLE data = 0;
    host::gdi::HPALETTE palette = 0;
    bitmap->SaveToClipboardFormat(format, data, palette);
    ASSERT_NE(host::win::SetClipboardData(format, data), 0u);

    TGIFImage pasted;
    pasted.LoadFromClipboardFormat(host::win::CF_BITMAP, 0, palette);
    ASSERT_EQ(pasted.Frames().ItemCount(), 1);
    TGIFSubImage& frame = *pasted.Frames().FrameAt(0);
    ASSERT_EQ(frame.FrameWidth(), 3);
    ASSERT_EQ(frame.FrameHeight(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            const TGIFColor c = frame.EffectiveColorMap().Entries()[frame.PixelAt(x, y)];
            EXPECT_EQ(TripleToColor(c.Red, c.Green, c.Blue), colors[(x + y) % 3]) << x << "," << y;
        }
}

TEST_F(GIFClipboard, OtherFormatsAreRefused) {
    TGIFImage image;
    EXPECT_EQ(
        RaisedText<GIFException>([&] { image.LoadFromClipboardFormat(host::win::CF_TEXT, 0, 0); }),
        messages::sUnknownClipboardFormat);
}

TEST(GIFClipboardClosed, ARefusedBlockIsFreedAndReported) {
    TGIFImageLibrary library;
    TGIFImage image;
    Load(image, TwoFrameFile());
    const int blocks = host::win::LiveGlobalBlockCount();
    std::uint16_t format = 0;
    host::win::HANDLE data = 0;
    host::gdi::HPALETTE palette = 0;
    // The clipboard is not open, so it takes nothing.
    EXPECT_EQ(RaisedText<GIFException>([&] { image.SaveToClipboardFormat(format, data, palette); }),
              messages::sFailedClipboard);
    EXPECT_EQ(host::win::LiveGlobalBlockCount(), blocks);
    host::gdi::DeleteObject(data);
    host::gdi::DeleteObject(palette);
}

} // namespace
