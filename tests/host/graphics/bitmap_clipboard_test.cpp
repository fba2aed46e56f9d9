#include <gtest/gtest.h>

#include "host/clipboard/clipboard.h"
#include "host/clipboard/clipboard_formats.h"
#include "host/clipboard/global_memory.h"
#include "host/core/exceptions.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bitmap_object.h"
#include "host/graphics/palette.h"
#include "tests/support/raises.h"

namespace {

using testsupport::RaisedText;

using namespace host;

// An 8-bit bitmap of two pixels, indices 3 and 1.
void MakeIndexed(TBitmap& bitmap) {
    bitmap.SetPixelFormat(pf8bit);
    bitmap.SetSize(2, 1);
    bitmap.ScanLine(0)[0] = 3;
    bitmap.ScanLine(0)[1] = 1;
}

std::vector<gdi::PALETTEENTRY> EntriesOf(gdi::HPALETTE palette) {
    std::vector<gdi::PALETTEENTRY> entries(gdi::GetPaletteEntries(palette, 0, 0, nullptr));
    gdi::GetPaletteEntries(palette, 0, static_cast<unsigned>(entries.size()), entries.data());
    return entries;
}

// Each test leaves the clipboard closed and empty and every drawing object freed.
class BitmapClipboard : public testing::Test {
protected:
    void TearDown() override {
        win::CloseClipboard();
        ASSERT_TRUE(win::OpenClipboard());
        win::EmptyClipboard();
        win::CloseClipboard();
        EXPECT_EQ(gdi::LiveObjectCount(), objects_);
    }

private:
    int objects_ = gdi::LiveObjectCount();
};

TEST_F(BitmapClipboard, ABitmapTravelsAsCopiesOfItsHandleAndPalette) {
    TBitmap original;
    MakeIndexed(original);
    std::uint16_t format = 0;
    win::HANDLE data = 0;
    gdi::HPALETTE palette = 0;
    original.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, win::CF_BITMAP);
    EXPECT_NE(data, original.Handle());
    EXPECT_NE(palette, original.GetPalette());
    EXPECT_EQ(EntriesOf(palette), EntriesOf(original.GetPalette()));

    ASSERT_TRUE(win::OpenClipboard());
    ASSERT_EQ(win::SetClipboardData(format, data), data);
    ASSERT_EQ(win::SetClipboardData(win::CF_PALETTE, palette), palette);

    TBitmap pasted;
    int changes = 0;
    pasted.OnChange = [&](TObject*) { ++changes; };
    pasted.LoadFromClipboardFormat(win::CF_BITMAP, 0, win::GetClipboardData(win::CF_PALETTE));
    EXPECT_EQ(changes, 1);
    EXPECT_NE(pasted.Handle(), data) << "the clipboard keeps its own bitmap";
    EXPECT_EQ(gdi::GetObjectType(data), gdi::OBJ_BITMAP);
    EXPECT_EQ(pasted.PixelFormat(), pf8bit);
    EXPECT_EQ(pasted.Width(), 2);
    EXPECT_EQ(pasted.ScanLine(0)[0], 3);
    EXPECT_EQ(pasted.ScanLine(0)[1], 1);
    EXPECT_EQ(pasted.Canvas().Pixel(0, 0), original.Canvas().Pixel(0, 0));
    EXPECT_NE(pasted.GetPalette(), palette);
    EXPECT_EQ(EntriesOf(pasted.GetPalette()), EntriesOf(palette));
}

TEST_F(BitmapClipboard, AnEmptyBitmapOffersNothing) {
    TBitmap empty;
    std::uint16_t format = 7;
    win::HANDLE data = 8;
    gdi::HPALETTE palette = 9;
    empty.SaveToClipboardFormat(format, data, palette);
    EXPECT_EQ(format, 7u);
    EXPECT_EQ(data, 8u);
    EXPECT_EQ(palette, 9u);
}

TEST_F(BitmapClipboard, OtherFormatsAndDeadDataAreRefusedAndTheBitmapStays) {
    const gdi::HBITMAP freed = gdi::CreateBitmap(1, 1, 1, 32, nullptr);
    gdi::DeleteObject(freed);
    const win::HGLOBAL block = win::GlobalAlloc(win::GMEM_MOVEABLE, 4);
    const gdi::HBITMAP bitmap = gdi::CreateBitmap(1, 1, 1, 32, nullptr);
    struct Case {
        const char* what;
        std::uint16_t format;
        win::HANDLE data;
    };
    const Case cases[] = {
        {"text", win::CF_TEXT, block},
        {"a bitmap under another format", win::CF_PALETTE, bitmap},
        {"a freed bitmap", win::CF_BITMAP, freed},
        {"a block as a bitmap", win::CF_BITMAP, block},
        {"nothing on a closed clipboard", win::CF_BITMAP, 0},
    };
    TBitmap target;
    MakeIndexed(target);
    const gdi::HBITMAP kept = target.Handle();
    for (const auto& c : cases) {
        EXPECT_EQ(RaisedText<EInvalidGraphic>(
                      [&] { target.LoadFromClipboardFormat(c.format, c.data, 0); }),
                  kUnknownClipboardFormat)
            << c.what;
        EXPECT_EQ(target.Handle(), kept) << c.what;
    }
    win::GlobalFree(block);
    gdi::DeleteObject(bitmap);
}

} // namespace
