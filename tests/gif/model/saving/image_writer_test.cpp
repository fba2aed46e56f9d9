#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/comment_extension.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/local_color_map.h"
#include "host/core/exceptions.h"
#include "tests/support/code_stream.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/raises.h"

namespace gifimage {
namespace {

using testsupport::RaisedText;

using testsupport::Bytes;

const Bytes kCommentHeader = {0x21, 0xFE};

// A frame of the image at 0,0 with the given pixels, row-major.
TGIFSubImage* AddFrame(TGIFImage& image, int width, int height, const Bytes& pixels) {
    auto* frame = new TGIFSubImage(&image);
    frame->SetFrameBounds(0, 0, width, height);
    frame->EditPixels([&](std::uint8_t* to) { std::copy(pixels.begin(), pixels.end(), to); });
    image.AddFrame(frame);
    return frame;
}

TGIFSubImage* AddEmptyFrame(TGIFImage& image) {
    auto* frame = new TGIFSubImage(&image);
    image.AddFrame(frame);
    return frame;
}

void AddComment(TGIFSubImage* frame, const std::string& text) {
    auto* comment = new TGIFCommentExtension(frame);
    comment->Lines().Add(text);
    frame->Extensions().Append(std::unique_ptr<TGIFItem>(comment));
}

TGIFGraphicControlExtension* AddControl(TGIFSubImage* frame) {
    auto* control = new TGIFGraphicControlExtension(frame);
    frame->Extensions().Append(std::unique_ptr<TGIFItem>(control));
    return control;
}

Bytes Saved(TGIFImage& image) {
    host::TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

void BlackAndWhite(TGIFImage& image) {
    image.GlobalColorMap().AppendColor(host::RGB(0, 0, 0));
    image.GlobalColorMap().AppendColor(host::RGB(255, 255, 255));
}

TEST(SaveImage, WritesHeaderFramesWithTheirExtensionsAndTrailerInOrder) {
    TGIFImage image;
    BlackAndWhite(image);
    TGIFSubImage* frame = AddFrame(image, 2, 1, {1, 0});
    AddControl(frame)->SetDelayHundredths(10);
    AddComment(AddEmptyFrame(image), "hi");
    // clang-format off
    const Bytes expected = {
        'G', 'I', 'F', '8', '9', 'a',
        2, 0, 1, 0, 0x80, 0, 0,          // screen 2x1, global table of 2, resolution 1
        0, 0, 0, 255, 255, 255,          // global table
        0x21, 0xF9, 4, 0, 10, 0, 0, 0,   // graphic control: delay 10
        0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0, // image descriptor, no local table
        2, 2, 0x0C, 0x0A, 0,             // clear 4, 1, 0, end 5 at 3 bits
        0x21, 0xFE, 2, 'h', 'i', 0,      // the empty frame's comment, no image after it
        0x3B,
    };
    // clang-format on
    EXPECT_EQ(Saved(image), expected);
}

TEST(SaveImage, VersionIs87aUnlessAFrameNeeds89a) {
    enum Extra { none, comment, control, both };
    for (auto [extra, version] : {std::tuple{none, "GIF87a"}, std::tuple{comment, "GIF89a"},
                                  std::tuple{control, "GIF89a"}, std::tuple{both, "GIF89a"}}) {
        TGIFImage image;
        BlackAndWhite(image);
        AddFrame(image, 1, 1, {0});
        TGIFSubImage* second = AddFrame(image, 1, 1, {1});
        if (extra == comment || extra == both)
            AddComment(second, "x");
        if (extra == control || extra == both)
            AddControl(second);
        const Bytes file = Saved(image);
        EXPECT_EQ(std::string(file.begin(), file.begin() + 6), version);
    }
}

TEST(SaveImage, ReportsProgressPerFrameBetweenStartAndEnd) {
    TGIFImage image;
    BlackAndWhite(image);
    for (int i = 0; i < 3; ++i)
        AddFrame(image, 1, 1, {0});
    using Event = std::tuple<host::TObject*, host::TProgressStage, int, bool>;
    std::vector<Event> events;
    image.OnProgress = [&](host::TObject* sender, host::TProgressStage stage, std::uint8_t percent,
                           bool redraw, const host::TRect& r, const std::string& msg) {
        events.emplace_back(sender, stage, percent, redraw);
        EXPECT_EQ(msg, messages::sProgressSaving);
        EXPECT_EQ(r, host::TRect{});
    };
    Saved(image);
    host::TObject* list = &image.Frames();
    const std::vector<Event> expected = {
        {&image, host::TProgressStage::psStarting, 0, false},
        {list, host::TProgressStage::psRunning, 33, false},
        {list, host::TProgressStage::psRunning, 67, false},
        {list, host::TProgressStage::psRunning, 100, false},
        {&image, host::TProgressStage::psEnding, 100, true},
    };
    EXPECT_EQ(events, expected);
}

TEST(SaveImage, AnImageWithoutFramesIsRefusedBeforeAnythingIsWritten) {
    TGIFImage image;
    BlackAndWhite(image);
    std::vector<int> percents;
    image.OnProgress = [&](host::TObject*, host::TProgressStage, std::uint8_t percent, bool,
                           const host::TRect&, const std::string&) { percents.push_back(percent); };
    host::TMemoryStream stream;
    EXPECT_EQ(RaisedText<GIFException>([&] { image.SaveToStream(stream); }), messages::sBadVersion);
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(percents, (std::vector<int>{0, 0}));
}

TEST(SaveImage, PixelsBeyondTheirTableAreWrittenWithAWiderCodeSize) {
    // Readers accept indices beyond the colour table (and fills with such a transparent
    // index), so the writer keeps them: the code size covers the largest index present.
    TGIFImage image;
    TGIFSubImage* frame = AddFrame(image, 4, 1, {0, 1, 1, 6});
    frame->LocalColorMap().AppendColor(host::RGB(1, 2, 3));
    frame->LocalColorMap().AppendColor(host::RGB(4, 5, 6));
    for (TGIFEncoding encoding : {encLZW, encRunLength}) {
        image.SetEncoding(encoding);
        const Bytes bytes = Saved(image);
        // Header 13 bytes, descriptor 10, local table 6, then the code size: 3 bits for 6.
        EXPECT_EQ(bytes[13 + 9], 0x80) << "local table of 2";
        EXPECT_EQ(bytes[29], 3);
        const auto decoded = testsupport::DecodeWithGiflib(bytes);
        ASSERT_TRUE(decoded.Complete);
        EXPECT_EQ(decoded.Frames.at(0).Pixels, (Bytes{0, 1, 1, 6}));
    }
}

TEST(SaveImage, EachFrameTakesTheSmallestCodeSizeItsIndicesNeed) {
    // A 256-colour table, and frames that use only its first entries: the codes start as
    // narrow as the largest index allows, never below the 2 bits the format needs.
    const struct {
        Bytes Pixels;
        int CodeSize;
    } cases[] = {{{0, 0, 0, 0}, 2},
                 {{0, 1, 2, 3}, 2},
                 {{4, 0, 1, 1}, 3},
                 {{40, 7, 0, 1}, 6},
                 {{255, 0, 0, 1}, 8}};
    for (const auto& c : cases) {
        TGIFImage image;
        for (int i = 0; i < 256; ++i)
            image.GlobalColorMap().AppendColor(host::RGB(i, 255 - i, i / 2));
        AddFrame(image, 4, 1, c.Pixels);
        const Bytes bytes = Saved(image);
        // Header 13 bytes, global table 768, descriptor 10, then the code size.
        EXPECT_EQ(bytes.at(13 + 768 + 10), c.CodeSize) << int(c.Pixels[0]);
        const auto decoded = testsupport::DecodeWithGiflib(bytes);
        ASSERT_TRUE(decoded.Complete);
        EXPECT_EQ(decoded.Frames.at(0).Pixels, c.Pixels);
        // The lossy encoder may write any index of the table for a pixel: it keeps 8 bits.
        image.SetLossyThreshold(20);
        EXPECT_EQ(Saved(image).at(13 + 768 + 10), 8);
    }
}

TEST(SaveImage, RunLengthEncodingChangesOnlyTheImageData) {
    TGIFImage image;
    BlackAndWhite(image);
    Bytes pixels(64 * 64);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (i / 200) % 2 == 0 ? 1 : 0;
    TGIFSubImage* frame = AddFrame(image, 64, 64, pixels);
    AddControl(frame);
    const Bytes lzw = Saved(image);
    image.SetEncoding(encRunLength);
    const Bytes rle = Saved(image);
    // Header, table, extension and descriptor are the same bytes; the image data is not.
    const std::size_t dataStart = 13 + 6 + 8 + 10;
    EXPECT_TRUE(std::equal(lzw.begin(), lzw.begin() + dataStart, rle.begin()));
    EXPECT_NE(lzw, rle);
    EXPECT_EQ(rle.back(), 0x3B);
    for (const Bytes* file : {&lzw, &rle}) {
        const auto decoded = testsupport::DecodeWithGiflib(*file);
        ASSERT_TRUE(decoded.Complete);
        EXPECT_EQ(decoded.Frames.at(0).Pixels, pixels);
    }
}

// Plain saves clear a full table at once, as giflib does; with SmallestCodes a frame whose
// table fills takes the smallest of the ways a full table allows, a small one stays as it was.
TEST(SaveImage, SmallestCodesShrinkOnlyFramesWhoseTableFills) {
    TGIFImage image;
    for (int c = 0; c < 16; ++c)
        image.GlobalColorMap().AppendColor(host::RGB(c, c, c));
    // One stretch of random pixels again and again: a table kept full knows its strings.
    Bytes stretch(8000);
    std::uint32_t seed = 7;
    for (auto& p : stretch) {
        seed = seed * 1103515245u + 12345u;
        p = static_cast<std::uint8_t>((seed >> 16) % 16);
    }
    Bytes large;
    for (int k = 0; k < 10; ++k)
        large.insert(large.end(), stretch.begin(), stretch.end());
    AddFrame(image, 800, 100, large);
    const Bytes small(64, 3);
    AddFrame(image, 8, 8, small);
    const Bytes plain = Saved(image);
    image.SetSmallestCodes(true);
    const Bytes smallest = Saved(image);
    EXPECT_LT(smallest.size(), plain.size());
    const auto decoded = testsupport::DecodeWithGiflib(smallest);
    ASSERT_TRUE(decoded.Complete);
    EXPECT_EQ(decoded.Frames.at(0).Pixels, large);
    EXPECT_EQ(decoded.Frames.at(1).Pixels, small);
    // The small frame's data, from its descriptor on, is the same bytes.
    const std::size_t tail = 10 + 6;
    EXPECT_TRUE(std::equal(plain.end() - tail, plain.end(), smallest.end() - tail));
    // Without the setting the save is as before, to the byte.
    image.SetSmallestCodes(false);
    EXPECT_EQ(Saved(image), plain);
}

TEST(SaveImage, FramesWithoutLocalTableAreCheckedAgainstTheWidestTable) {
    // Global table of 3 colours (2 bits): pixel 3 is accepted, as 2 bits hold it.
    TGIFImage image;
    BlackAndWhite(image);
    image.GlobalColorMap().AppendColor(host::RGB(9, 9, 9));
    AddFrame(image, 2, 1, {3, 2});
    EXPECT_NO_THROW(Saved(image));
}

TEST(SaveImage, ACommentWithoutTextIsLeftOut) {
    // The bare comment 21 FE 00 is refused by some decoders.
    TGIFImage image;
    BlackAndWhite(image);
    TGIFSubImage* frame = AddFrame(image, 2, 1, {0, 1});
    AddComment(frame, "");
    const Bytes bytes = Saved(image);
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), kCommentHeader.begin(), kCommentHeader.end()),
              bytes.end());
    EXPECT_TRUE(testsupport::DecodeWithGiflib(bytes).Complete);
    AddComment(frame, "x");
    const Bytes withText = Saved(image);
    EXPECT_NE(
        std::search(withText.begin(), withText.end(), kCommentHeader.begin(), kCommentHeader.end()),
        withText.end());
}

TEST(SaveImage, WriteDataWritesTheFile) {
    TGIFImage image;
    BlackAndWhite(image);
    AddFrame(image, 2, 2, {0, 1, 1, 0});
    host::TMemoryStream stream;
    image.WriteData(stream);
    EXPECT_EQ(stream.Bytes(), Saved(image));
}

TEST(SaveImage, AFileIsWrittenOnlyUnderAGifName) {
    TGIFImage image;
    BlackAndWhite(image);
    AddFrame(image, 2, 2, {0, 1, 1, 0});
    const std::string stem =
        (std::filesystem::temp_directory_path() / ("image_writer_" + std::to_string(::getpid())))
            .string();
    EXPECT_EQ(RaisedText<host::EInvalidGraphic>([&] { image.SaveToFile(stem + ".png"); }),
              "Cannot save " + stem + ".png: a TGIFImage writes .gif files, not .png");
    EXPECT_FALSE(std::filesystem::exists(stem + ".png"));
    image.SaveToFile(stem + ".GIF");
    TGIFImage back;
    back.LoadFromFile(stem + ".GIF");
    std::filesystem::remove(stem + ".GIF");
    EXPECT_EQ(back.Frames().ItemCount(), 1);
}

TEST(SaveImage, InterlacedFramesAreWrittenInPassOrderAndReadBack) {
    TGIFImage image;
    BlackAndWhite(image);
    Bytes pixels;
    for (int row = 0; row < 11; ++row)
        for (int x = 0; x < 5; ++x)
            pixels.push_back(static_cast<std::uint8_t>((row >> x) & 1)); // every row differs
    TGIFSubImage* frame = AddFrame(image, 5, 11, pixels);
    frame->SetInterlaced(true);
    const auto decoded = testsupport::DecodeWithGiflib(Saved(image));
    ASSERT_TRUE(decoded.Complete);
    EXPECT_TRUE(decoded.Frames.at(0).Interlaced);
    EXPECT_EQ(decoded.Frames.at(0).Pixels, pixels);
}

} // namespace
} // namespace gifimage
