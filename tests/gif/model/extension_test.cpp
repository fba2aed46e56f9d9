#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/comment_extension.h"
#include "gif/model/extension_registry.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "gif/model/text_extension.h"
#include "gif/model/unknown_app_extension.h"
#include "gif/model/unknown_extension.h"
#include "tests/gif/model/model_test_util.h"
#include "tests/support/raises.h"

namespace {

using namespace gifimage;
using testsupport::Bytes;

Bytes WithText(Bytes prefix, const std::string& text) {
    prefix.insert(prefix.end(), text.begin(), text.end());
    return prefix;
}

class ExtensionTest : public ::testing::Test {
protected:
    TGIFImage image_;
    TGIFSubImage* frame_ = nullptr;
    modeltest::WarningLog warnings_;
    host::TMemoryStream stream_;

    void SetUp() override {
        frame_ = new TGIFSubImage(&image_);
        image_.AddFrame(frame_);
        warnings_.Attach(image_);
    }
    // Reads a run of extensions into the frame; returns the error text, if any.
    std::string ReadRun(const Bytes& bytes) {
        modeltest::Fill(stream_, bytes);
        return testsupport::RaisedText<GIFException>(
            [&] { frame_->Extensions().LoadFromStream(stream_, frame_); });
    }
    Bytes WrittenRun() {
        host::TMemoryStream out;
        frame_->Extensions().SaveToStream(out);
        return modeltest::StreamBytes(out);
    }
};

TEST_F(ExtensionTest, GraphicControlReadsAndWritesItsEightBytes) {
    const Bytes block = {0x21, 0xF9, 0x04, 0x09, 0x1E, 0x00, 0x05, 0x00};
    ASSERT_EQ(ReadRun(block), "");
    auto* control = frame_->ControlExtension();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->DisposalMode(), DisposalRestoreBackground);
    EXPECT_TRUE(control->TransparentFlag());
    EXPECT_FALSE(control->WaitForUserInput());
    EXPECT_EQ(control->DelayHundredths(), 30);
    EXPECT_EQ(control->TransparentIndex(), 5);
    EXPECT_TRUE(frame_->HasTransparency());
    EXPECT_EQ(WrittenRun(), block);
}

TEST_F(ExtensionTest, GraphicControlOfAnotherSizeIsReadByItsDeclaredSize) {
    struct Case {
        Bytes Block;
        std::uint16_t Delay;
        std::uint8_t Index;
    };
    const Case cases[] = {
        // Size 5: the fields, one byte more, the terminator.
        {{0x21, 0xF9, 0x05, 0x05, 0x0A, 0x00, 0x01, 0x07, 0x00}, 10, 1},
        // Size 3: no transparent index; the terminator follows at once.
        {{0x21, 0xF9, 0x03, 0x05, 0x0A, 0x00, 0x00}, 10, 0},
        // Size 4 and a second sub-block before the terminator.
        {{0x21, 0xF9, 0x04, 0x05, 0x0A, 0x00, 0x02, 0x01, 0x09, 0x00}, 10, 2},
    };
    for (const Case& c : cases) {
        frame_->Extensions().FreeAll();
        warnings_.Messages.clear();
        ASSERT_EQ(ReadRun(c.Block + Bytes{0x2C}), "");
        EXPECT_EQ(stream_.Position(), static_cast<std::int64_t>(c.Block.size()));
        auto* control = frame_->ControlExtension();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->DelayHundredths(), c.Delay);
        EXPECT_EQ(control->TransparentIndex(), c.Index);
        EXPECT_TRUE(frame_->HasTransparency());
        if (c.Block[2] != 4) {
            EXPECT_EQ(warnings_.Messages, std::vector<std::string>{messages::sBadControlSize});
        }
        // Written back in the standard form.
        EXPECT_EQ(WrittenRun(), (Bytes{0x21, 0xF9, 0x04, 0x05, 0x0A, 0x00, c.Index, 0x00}));
    }
}

TEST_F(ExtensionTest, ShortGraphicControlWarnsAndLeavesTransparencyAlone) {
    EXPECT_EQ(ReadRun({0x21, 0xF9, 0x04, 0x01}), "");
    EXPECT_EQ(warnings_.Messages, std::vector<std::string>{messages::sOutOfData});
    EXPECT_FALSE(frame_->HasTransparency());
}

TEST_F(ExtensionTest, TwoGraphicControlsTheFirstIsTheFramesOwn) {
    ASSERT_EQ(ReadRun({0x21, 0xF9, 4, 0, 1, 0, 0, 0, 0x21, 0xF9, 4, 0, 2, 0, 0, 0}), "");
    ASSERT_EQ(frame_->Extensions().ItemCount(), 2);
    EXPECT_EQ(frame_->ControlExtension(), frame_->Extensions().ExtensionAt(0));
    EXPECT_EQ(frame_->ControlExtension()->DelayHundredths(), 1);
}

TEST_F(ExtensionTest, TransparentIndexBeyondTheTableStoresZero) {
    for (int i = 0; i < 16; ++i)
        frame_->LocalColorMap().AppendColor(i);
    auto* control = new TGIFGraphicControlExtension(frame_);
    frame_->Extensions().Append(std::unique_ptr<TGIFItem>(control));
    control->SetTransparentIndex(20);
    EXPECT_EQ(control->TransparentIndex(), 0);
    EXPECT_EQ(warnings_.Messages, std::vector<std::string>{messages::sBadColorIndex});
}

TEST_F(ExtensionTest, CommentLinesBecomeSubBlocks) {
    auto* comment = new TGIFCommentExtension(frame_);
    frame_->Extensions().Append(std::unique_ptr<TGIFItem>(comment));
    comment->Lines().Add("ab");
    comment->Lines().Add("");
    comment->Lines().Add(std::string(300, 'c'));
    const Bytes written = WrittenRun();
    // 21 FE, 02 "ab", FF + 255 bytes, 2D + 45 bytes, 00.
    ASSERT_EQ(written.size(), 2u + 3 + 256 + 46 + 1);
    EXPECT_EQ(written[2], 2);
    EXPECT_EQ(written[5], 255);
    EXPECT_EQ(written[261], 45);

    frame_->Extensions().FreeAll();
    ASSERT_EQ(ReadRun(written), "");
    auto* read = static_cast<TGIFCommentExtension*>(frame_->Extensions().ExtensionAt(0));
    ASSERT_EQ(read->Lines().Count(), 3);
    EXPECT_EQ(read->Lines().Strings(1).size(), 255u);
    EXPECT_EQ(read->Lines().Strings(2).size(), 45u);
}

// A zero byte is text like any other: the comment keeps it and writes it back, even a comment
// of one zero byte, which says something to whoever wrote it.
TEST_F(ExtensionTest, CommentSubBlocksKeepTheirZeroBytes) {
    const Bytes runs[] = {{0x21, 0xFE, 1, 0x00, 0}, {0x21, 0xFE, 3, 0x61, 0x00, 0x62, 0}};
    for (const Bytes& run : runs) {
        frame_->Extensions().FreeAll();
        ASSERT_EQ(ReadRun(run), "");
        auto* read = static_cast<TGIFCommentExtension*>(frame_->Extensions().ExtensionAt(0));
        EXPECT_EQ(read->Lines().Strings(0), std::string(run.begin() + 3, run.end() - 1));
        EXPECT_EQ(WrittenRun(), run);
    }
}

TEST_F(ExtensionTest, PlainTextRoundTrips) {
    Bytes block = {0x21, 0x01, 12, 1, 0, 2, 0, 3, 0, 4, 0, 5, 6, 7, 8};
    block = WithText(block, "\x05hello");
    block.push_back(0);
    ASSERT_EQ(ReadRun(block), "");
    auto* text = static_cast<TGIFTextExtension*>(frame_->Extensions().ExtensionAt(0));
    EXPECT_EQ(int{text->Header().Width}, 3); // a packed field: compared by value
    EXPECT_EQ(text->Lines().Strings(0), "hello");
    EXPECT_EQ(WrittenRun(), block);
    EXPECT_EQ(ReadRun({0x21, 0x01, 12, 1, 0}), messages::sOutOfData);
}

TEST_F(ExtensionTest, PlainTextHeaderOfAnotherSizeIsReadByItsDeclaredSize) {
    // Size 14: the twelve fields and two bytes more; size 4: the grid's left and top only.
    // Either way the text follows the block, and the standard form is written.
    const std::pair<Bytes, Bytes> cases[] = {
        {{14, 1, 0, 2, 0, 3, 0, 4, 0, 5, 6, 7, 8, 9, 9}, {12, 1, 0, 2, 0, 3, 0, 4, 0, 5, 6, 7, 8}},
        {{4, 1, 0, 2, 0}, {12, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [header, written] : cases) {
        frame_->Extensions().FreeAll();
        warnings_.Messages.clear();
        ASSERT_EQ(ReadRun(Bytes{0x21, 0x01} + header + WithText({}, "\x02hi") + Bytes{0}), "");
        auto* text = static_cast<TGIFTextExtension*>(frame_->Extensions().ExtensionAt(0));
        ASSERT_EQ(text->Lines().Count(), 1);
        EXPECT_EQ(text->Lines().Strings(0), "hi");
        EXPECT_EQ(warnings_.Messages, std::vector<std::string>{messages::sBadTextSize});
        EXPECT_EQ(WrittenRun(), (Bytes{0x21, 0x01} + written + WithText({}, "\x02hi") + Bytes{0}));
    }
}

// A header of size 0 is the extension's terminator: the image after it is no text. Kept as the
// three bytes read, it is written back as they were and reads back the same.
TEST_F(ExtensionTest, PlainTextWithAnEmptyHeaderEndsAtIt) {
    const Bytes empty = {0x21, 0x01, 0};
    ASSERT_EQ(ReadRun(empty + Bytes{0x21, 0xFE, 1, 'x', 0, 0x2C}), "");
    ASSERT_EQ(frame_->Extensions().ItemCount(), 2);
    EXPECT_NE(dynamic_cast<TGIFUnknownExtension*>(frame_->Extensions().ExtensionAt(0)), nullptr);
    EXPECT_EQ(warnings_.Messages, std::vector<std::string>{messages::sBadTextSize});
    EXPECT_EQ(WrittenRun(), (empty + Bytes{0x21, 0xFE, 1, 'x', 0}));
}

TEST_F(ExtensionTest, UnknownLabelsAreKeptWithAWarning) {
    // Label 0x02 with two data sub-blocks, then a comment.
    const Bytes unknown = {0x21, 0x02, 2, 'a', 'b', 1, 'c', 0};
    ASSERT_EQ(ReadRun(unknown + Bytes{0x21, 0xFE, 1, 'x', 0}), "");
    ASSERT_EQ(frame_->Extensions().ItemCount(), 2);
    auto* kept = dynamic_cast<TGIFUnknownExtension*>(frame_->Extensions().ExtensionAt(0));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->ExtensionLabel(), 0x02);
    EXPECT_EQ(kept->DataBlocks().size(), 2u);
    EXPECT_EQ(kept->RequiredVersion(), gifVersion89a);
    EXPECT_EQ(warnings_.Messages, std::vector<std::string>{messages::sUnknownExtension});
    EXPECT_EQ(WrittenRun(), (unknown + Bytes{0x21, 0xFE, 1, 'x', 0}));
}

TEST_F(ExtensionTest, AnIntroducerWithoutLabelFailsTheRun) {
    EXPECT_EQ(ReadRun({0x21}), messages::sUnknownExtension);
}

TEST_F(ExtensionTest, ARunAtTheEndOfTheStreamStopsQuietly) {
    EXPECT_EQ(ReadRun({0x21, 0xFE, 1, 'x', 0}), "");
    EXPECT_EQ(frame_->Extensions().ItemCount(), 1);
    EXPECT_TRUE(warnings_.Messages.empty());
}

TEST_F(ExtensionTest, LoopingExtensionsByIdentity) {
    const Bytes netscape = WithText({0x21, 0xFF, 0x0B}, "NETSCAPE2.0") + Bytes{3, 1, 0, 0, 0};
    ASSERT_EQ(ReadRun(netscape), "");
    auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(frame_->Extensions().ExtensionAt(0));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->LoopCount(), 0);
    EXPECT_EQ(WrittenRun(), netscape);

    frame_->Extensions().FreeAll();
    const Bytes buffered =
        WithText({0x21, 0xFF, 0x0B}, "ANIMEXTS1.0") + Bytes{3, 1, 0xE8, 3, 5, 2, 0, 0x10, 0, 0, 0};
    ASSERT_EQ(ReadRun(buffered), "");
    loop = dynamic_cast<TGIFAppExtNSLoop*>(frame_->Extensions().ExtensionAt(0));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->LoopCount(), 1000);
    EXPECT_EQ(loop->BufferingBytes(), 4096u);
    EXPECT_EQ(WrittenRun(), buffered);
}

TEST_F(ExtensionTest, LoopingSubBlocksAreToldApartByTheirLowBits) {
    const Bytes prefix = WithText({0x21, 0xFF, 0x0B}, "NETSCAPE2.0");
    // A loop sub-block too short for its count is kept as the bytes read, with a warning.
    const Bytes shortCount = prefix + Bytes{2, 1, 5, 0};
    ASSERT_EQ(ReadRun(shortCount), "");
    EXPECT_EQ(warnings_.Messages, std::vector<std::string>{messages::sInvalidData});
    EXPECT_NE(dynamic_cast<TGIFUnknownExtension*>(frame_->Extensions().ExtensionAt(0)), nullptr);
    EXPECT_EQ(WrittenRun(), shortCount);
    frame_->Extensions().FreeAll();
    ASSERT_EQ(ReadRun(prefix + Bytes{4, 9, 0xE8, 3, 7, 0}), "");
    auto* loop = dynamic_cast<TGIFAppExtNSLoop*>(frame_->Extensions().ExtensionAt(0));
    EXPECT_EQ(loop->LoopCount(), 1000);
}

TEST_F(ExtensionTest, UnknownApplicationsKeepTheirData) {
    const Bytes block = WithText({0x21, 0xFF, 0x0B}, "XMP DataXMP") + Bytes{2, 7, 8, 1, 9, 0};
    ASSERT_EQ(ReadRun(block), "");
    auto* app = dynamic_cast<TGIFUnknownAppExtension*>(frame_->Extensions().ExtensionAt(0));
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->DataBlocks().size(), 2u);
    EXPECT_EQ(WrittenRun(), block);

    // Size 10: ten identity bytes, written back with size 11 and a zero eleventh byte.
    frame_->Extensions().FreeAll();
    ASSERT_EQ(ReadRun(WithText({0x21, 0xFF, 0x0A}, "ABCDEFGHIJ") + Bytes{1, 5, 0}), "");
    EXPECT_EQ(WrittenRun(), (WithText({0x21, 0xFF, 0x0B}, "ABCDEFGHIJ") + Bytes{0, 1, 5, 0}));
}

TEST_F(ExtensionTest, ApplicationBlocksOfOddSizesAreKeptAsRead) {
    const std::pair<Bytes, const char*> cases[] = {
        {WithText({0x21, 0xFF, 0x08}, "ABCDEFGH") + Bytes{0}, messages::sBadApplicationSize},
        {WithText({0x21, 0xFF, 0x09}, "ABCDEFGHI") + Bytes{2, 1, 2, 0},
         messages::sBadApplicationSize},
        // Size 12 resolves to the base class, which has no data format.
        {WithText({0x21, 0xFF, 0x0C}, "ABCDEFGHIJKL") + Bytes{0}, messages::sInvalidData},
    };
    for (const auto& [block, warning] : cases) {
        frame_->Extensions().FreeAll();
        warnings_.Messages.clear();
        ASSERT_EQ(ReadRun(block + Bytes{0x2C}), "");
        EXPECT_EQ(warnings_.Messages, std::vector<std::string>{warning});
        ASSERT_EQ(frame_->Extensions().ItemCount(), 1);
        EXPECT_EQ(frame_->Extensions().ExtensionAt(0)->ExtensionLabel(), 0xFF);
        EXPECT_EQ(WrittenRun(), block);
    }
    // Cut short, the block still fails the image.
    EXPECT_EQ(ReadRun(WithText({0x21, 0xFF, 0x0C}, "ABCDEFGH")), messages::sOutOfData);
}

TEST(ExtensionRegistry, LaterRegistrationsTakePrecedence) {
    TExtensionList registry;
    registry.RegisterExtension(0xFE, TGIFCommentExtension::ClassInfo);
    registry.RegisterExtension(0xFE, TGIFTextExtension::ClassInfo);
    EXPECT_EQ(registry.FindExtensionClass(0xFE), &TGIFTextExtension::ClassInfo);
    EXPECT_EQ(registry.FindExtensionClass(0x02), nullptr);
    EXPECT_EQ(ExtensionRegistry().FindExtensionClass(0xF9),
              &TGIFGraphicControlExtension::ClassInfo);
}

} // namespace
