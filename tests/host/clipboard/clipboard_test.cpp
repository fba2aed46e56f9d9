#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include "host/clipboard/clipboard.h"
#include "host/clipboard/clipboard_formats.h"
#include "host/clipboard/global_memory.h"
#include "host/graphics/bitmap_object.h"
#include "host/graphics/palette.h"

namespace {

using namespace host;
using namespace host::win;

HGLOBAL Block(const std::string& text) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    return block;
}

std::string TextOf(HGLOBAL block) {
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    std::string text(bytes, GlobalSize(block));
    GlobalUnlock(block);
    return text;
}

gdi::HPALETTE Palette() {
    gdi::LOGPALETTE log;
    log.palNumEntries = 1;
    return gdi::CreatePalette(log);
}

// Runs fn on a thread of its own and waits for it.
template <class Fn> void OnOtherThread(Fn fn) {
    std::thread thread(fn);
    thread.join();
}

// Every test starts and ends with a closed, empty clipboard on the process's own backend.
class ClipboardTest : public testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override {
        CloseClipboard();
        SetClipboardBackend(nullptr);
        Clear();
        EXPECT_EQ(LiveGlobalBlockCount(), blocks_) << "every block was freed";
        EXPECT_EQ(gdi::LiveObjectCount(), objects_) << "every drawing object was freed";
    }
    static void Clear() {
        ASSERT_TRUE(OpenClipboard());
        EmptyClipboard();
        CloseClipboard();
    }
    const std::uint16_t text_ = RegisterClipboardFormatA("Clipboard test text");

private:
    int blocks_ = LiveGlobalBlockCount();
    int objects_ = gdi::LiveObjectCount();
};

TEST_F(ClipboardTest, FormatsAreRegisteredOncePerName) {
    const std::uint16_t other = RegisterClipboardFormatA("Clipboard test other");
    EXPECT_GE(text_, kFirstRegisteredFormat);
    EXPECT_GE(other, kFirstRegisteredFormat);
    EXPECT_NE(other, text_);
    EXPECT_EQ(RegisterClipboardFormatA("Clipboard test text"), text_);
    EXPECT_NE(RegisterClipboardFormatA("clipboard test text"), text_) << "names match exactly";
    EXPECT_EQ(GetClipboardFormatNameA(text_), "Clipboard test text");

    EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
    EXPECT_EQ(GetClipboardFormatNameA(CF_BITMAP), "");
    EXPECT_EQ(GetClipboardFormatNameA(0xFFFF), "") << "not registered (yet)";
}

TEST_F(ClipboardTest, OnlyTheOpeningThreadUsesTheClipboard) {
    ASSERT_TRUE(OpenClipboard());
    EXPECT_FALSE(OpenClipboard()) << "already open";
    const HGLOBAL mine = Block("mine");
    ASSERT_EQ(SetClipboardData(text_, mine), mine);

    OnOtherThread([&] {
        const HGLOBAL theirs = Block("theirs");
        EXPECT_FALSE(OpenClipboard());
        EXPECT_FALSE(EmptyClipboard());
        EXPECT_EQ(SetClipboardData(text_, theirs), 0u);
        EXPECT_EQ(GetClipboardData(text_), 0u);
        EXPECT_TRUE(IsClipboardFormatAvailable(text_)) << "asking needs no opening";
        EXPECT_FALSE(CloseClipboard());
        GlobalFree(theirs);
    });

    EXPECT_TRUE(CloseClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetClipboardData(text_), 0u) << "closed";
    OnOtherThread([&] {
        ASSERT_TRUE(OpenClipboard());
        EXPECT_EQ(TextOf(GetClipboardData(text_)), "mine") << "the data outlived the closing";
        EXPECT_TRUE(CloseClipboard());
    });
}

TEST_F(ClipboardTest, DataBelongsToTheClipboardUntilEmptiedOrReplaced) {
    const HGLOBAL first = Block("first");
    const HGLOBAL second = Block("second");
    const gdi::HBITMAP bitmap = gdi::CreateBitmap(2, 2, 1, 32, nullptr);
    const gdi::HPALETTE palette = Palette();
    ASSERT_TRUE(OpenClipboard());
    EXPECT_EQ(SetClipboardData(text_, first), first);
    EXPECT_EQ(SetClipboardData(text_, second), second);
    EXPECT_EQ(GlobalSize(first), 0u) << "the replaced block was freed";
    EXPECT_EQ(SetClipboardData(text_, second), second) << "putting it again keeps it";
    EXPECT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    EXPECT_EQ(SetClipboardData(CF_PALETTE, palette), palette);

    EXPECT_EQ(TextOf(GetClipboardData(text_)), "second");
    EXPECT_EQ(GetClipboardData(CF_BITMAP), bitmap);
    EXPECT_EQ(GetClipboardData(CF_PALETTE), palette);
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));

    EXPECT_TRUE(EmptyClipboard());
    EXPECT_FALSE(IsClipboardFormatAvailable(text_));
    EXPECT_EQ(GlobalSize(second), 0u);
    EXPECT_EQ(gdi::GetObjectType(bitmap), 0u);
    EXPECT_EQ(gdi::GetObjectType(palette), 0u);
}

TEST_F(ClipboardTest, RefusedDataStaysWithTheCaller) {
    const HGLOBAL freed = Block("x");
    GlobalFree(freed);
    const HGLOBAL block = Block("block");
    const gdi::HBITMAP bitmap = gdi::CreateBitmap(1, 1, 1, 32, nullptr);
    const gdi::HPALETTE palette = Palette();
    struct Case {
        const char* what;
        std::uint16_t format;
        HANDLE data;
    };
    const Case cases[] = {
        {"format 0", 0, block},
        {"a number nobody registered", 0xFFFE, block},
        {"a bitmap as a block", CF_TEXT, bitmap},
        {"a block as a bitmap", CF_BITMAP, block},
        {"a palette as a bitmap", CF_BITMAP, palette},
        {"a bitmap as a palette", CF_PALETTE, bitmap},
        {"a freed block", CF_TEXT, freed},
        {"no data", CF_TEXT, 0},
    };
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0u) << "the clipboard is not open";
    ASSERT_TRUE(OpenClipboard());
    for (const auto& c : cases)
        EXPECT_EQ(SetClipboardData(c.format, c.data), 0u) << c.what;
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));

    EXPECT_EQ(TextOf(block), "block");
    EXPECT_EQ(GlobalFree(block), 0u);
    EXPECT_TRUE(gdi::DeleteObject(bitmap));
    EXPECT_TRUE(gdi::DeleteObject(palette));
}

TEST_F(ClipboardTest, EmptyingSparesTheBytesOfABlockAReaderHoldsLocked) {
    ASSERT_TRUE(OpenClipboard());
    SetClipboardData(text_, Block("held"));
    const HGLOBAL block = GetClipboardData(text_);
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    EmptyClipboard();
    EXPECT_EQ(std::string(bytes, 4), "held");
    GlobalUnlock(block);
    EXPECT_EQ(GlobalSize(block), 0u);
}

// A backend of the test's own that logs the calls it gets and can refuse data.
class TRecordingBackend : public TClipboardBackend {
public:
    void Clear() override {
        Log.push_back("clear");
        for (const auto& [format, data] : Data)
            ReleaseClipboardData(format, data);
        Data.clear();
    }
    bool Store(std::uint16_t format, HANDLE data) override {
        Log.push_back("store " + std::to_string(format));
        if (Refuse)
            return false;
        Data[format] = data;
        return true;
    }
    HANDLE Fetch(std::uint16_t format) override {
        Log.push_back("fetch " + std::to_string(format));
        return Data.count(format) ? Data[format] : 0;
    }
    bool Has(std::uint16_t format) override { return Data.count(format) != 0; }

    std::vector<std::string> Log;
    std::map<std::uint16_t, HANDLE> Data;
    bool Refuse = false;
};

TEST_F(ClipboardTest, AnInstalledBackendKeepsTheData) {
    ASSERT_TRUE(OpenClipboard());
    SetClipboardData(text_, Block("in the process"));
    EXPECT_THROW(SetClipboardBackend(nullptr), EClipboardError) << "not while open";
    CloseClipboard();

    TRecordingBackend backend;
    SetClipboardBackend(&backend);
    EXPECT_FALSE(IsClipboardFormatAvailable(text_));
    ASSERT_TRUE(OpenClipboard());
    const HGLOBAL block = Block("in the backend");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_EQ(GetClipboardData(CF_TEXT), block);
    backend.Refuse = true;
    const HGLOBAL refused = Block("refused");
    EXPECT_EQ(SetClipboardData(CF_TEXT, refused), 0u);
    EXPECT_EQ(GlobalFree(refused), 0u) << "still the caller's";
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(backend.Log, (std::vector<std::string>{"store 1", "fetch 1", "store 1", "clear"}));
    CloseClipboard();

    SetClipboardBackend(nullptr);
    ASSERT_TRUE(OpenClipboard());
    EXPECT_EQ(TextOf(GetClipboardData(text_)), "in the process");
}

} // namespace
