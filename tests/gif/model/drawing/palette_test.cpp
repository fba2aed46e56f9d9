// The palettes frames and images resolve, and what writing them drops.

#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/facade/sub_image.h"
#include "host/graphics/palette.h"
#include "tests/support/drawing_test_util.h"
#include "tests/support/raises.h"

namespace {

using testsupport::RaisedText;

using namespace gifimage;
using namespace rendertest;
using testsupport::Concat;
using testsupport::Header;
using testsupport::Image;

unsigned EntryCount(host::gdi::HPALETTE palette) {
    return host::gdi::GetPaletteEntries(palette, 0, 0, nullptr);
}

// A local table of two colours put in after the descriptor of a 1 x 1 image.
testsupport::Bytes ImageWithLocalTable() {
    testsupport::Bytes image = Image(0, 0, 1, 1, {1}, 2, 0x80);
    image.insert(image.begin() + 10, {9, 9, 9, 8, 8, 8});
    return image;
}

TEST(FramePalette, FollowsTheFirstRuleThatApplies) {
    struct Case {
        const char* what;
        testsupport::Bytes file;
        TGIFPaintOptions options;
        unsigned entries;
        bool imagePalette; // the frame hands out the image's palette
    };
    const Case cases[] = {
        {"local table", Concat({Header(1, 1, 4), ImageWithLocalTable(), {0x3B}}), 0, 2, false},
        {"global table", Concat({Header(1, 1, 4), Image(0, 0, 1, 1, {1}), {0x3B}}), 0, 4, true},
        {"dithering", Concat({Header(1, 1, 4), ImageWithLocalTable(), {0x3B}}), poDither, 216,
         false},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        image.SetPaintOptions(c.options);
        Load(image, c.file);
        TGIFSubImage& frame = *image.Frames().FrameAt(0);
        const host::gdi::HPALETTE palette = frame.FramePalette();
        EXPECT_EQ(EntryCount(palette), c.entries) << c.what;
        EXPECT_EQ(frame.FramePalette(), palette) << c.what;
        EXPECT_EQ(palette == image.GetPalette(), c.imagePalette) << c.what;
        // Once built, the bitmap's own palette (its 256-entry table) is the answer.
        ASSERT_NE(frame.FrameBitmap(), nullptr);
        EXPECT_EQ(frame.FramePalette(), frame.FrameBitmap()->GetPalette()) << c.what;
    }
}

TEST(FramePalette, WritingTheSameHandleChangesNothingAndAnotherDropsTheBitmap) {
    TGIFImage image;
    Load(image, Concat({Header(1, 1, 4), ImageWithLocalTable(), {0x3B}}));
    int changes = 0;
    image.OnChange = [&](host::TObject*) { ++changes; };
    TGIFSubImage& frame = *image.Frames().FrameAt(0);
    frame.FrameBitmap();
    host::gdi::LOGPALETTE log;
    log.palNumEntries = 2;
    const host::gdi::HPALETTE first = host::gdi::CreatePalette(log);
    frame.SetFramePalette(first);
    EXPECT_FALSE(frame.HasFrameBitmap());
    EXPECT_TRUE(image.PaletteModified());
    EXPECT_EQ(changes, 1);

    frame.FrameBitmap();
    const host::gdi::HPALETTE own = frame.FrameBitmap()->GetPalette();
    image.SetPaletteModified(false);
    frame.SetFramePalette(first);
    EXPECT_NE(host::gdi::GetObjectType(first), 0u);
    EXPECT_TRUE(frame.HasFrameBitmap());
    // Another handle drops the bitmap even when its colours are the same.
    const host::gdi::HPALETTE copy = host::CopyPalette(own);
    frame.SetFramePalette(copy);
    EXPECT_EQ(host::gdi::GetObjectType(first), 0u); // the old one is deleted
    EXPECT_FALSE(frame.HasFrameBitmap());
}

TEST(ImagePalette, FollowsTheFirstRuleThatApplies) {
    TGIFImage withGlobal;
    Load(withGlobal, Concat({Header(1, 1, 4), Image(0, 0, 1, 1, {1}), {0x3B}}));
    const host::gdi::HPALETTE palette = withGlobal.GetPalette();
    EXPECT_EQ(EntryCount(palette), 4u);
    EXPECT_EQ(withGlobal.GetPalette(), palette);

    TGIFImage dithering;
    dithering.SetPaintOptions(poDither);
    Load(dithering, Concat({Header(1, 1, 4), Image(0, 0, 1, 1, {1}), {0x3B}}));
    EXPECT_EQ(EntryCount(dithering.GetPalette()), 216u);

    TGIFImage local;
    Load(local, Concat({Header(1, 1, 0), ImageWithLocalTable(), {0x3B}}));
    EXPECT_EQ(local.GetPalette(), local.Frames().FrameAt(0)->FramePalette());
    EXPECT_EQ(EntryCount(local.GetPalette()), 2u);

    EXPECT_EQ(TGIFImage().GetPalette(), 0u);
}

TEST(ImagePalette, NeitherAGlobalNorALocalTableIsAnError) {
    TGIFImage image;
    Load(image, Concat({Header(1, 1, 0), Image(0, 0, 1, 1, {1}), {0x3B}}));
    for (int attempt = 0; attempt < 2; ++attempt) { // the busy flag is down again afterwards
        EXPECT_EQ(RaisedText<GIFException>([&] { image.GetPalette(); }), messages::sNoColorTable);
    }
    EXPECT_THROW(image.Frames().FrameAt(0)->FrameBitmap(), GIFException);
    EXPECT_FALSE(image.Frames().FrameAt(0)->HasFrameBitmap());
    // Dithering needs no table: the browser-safe palette stands in.
    image.SetPaintOptions(poDither);
    EXPECT_EQ(EntryCount(image.GetPalette()), 216u);
}

TEST(ImagePalette, WritingAnotherPaletteDropsTheOffscreenPicture) {
    TGIFImage image;
    Load(image, Concat({Header(3, 3, 4), Image(1, 1, 1, 1, {2}), {0x3B}}));
    ASSERT_NE(image.ImageBitmap(), nullptr);
    const host::gdi::HPALETTE same = image.OffscreenBitmap()->GetPalette();
    image.SetPalette(host::CopyPalette(same));
    EXPECT_EQ(image.OffscreenBitmap(), nullptr);
    EXPECT_TRUE(image.PaletteModified());
    const host::gdi::HPALETTE stored = image.ImagePalette();
    image.SetPalette(stored);
    EXPECT_NE(host::gdi::GetObjectType(stored), 0u);
}

} // namespace
