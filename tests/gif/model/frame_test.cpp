#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>
#include <utility>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/comment_extension.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "tests/gif/model/model_test_util.h"
#include "tests/support/image_loading.h"

namespace {

using namespace gifimage;
using testsupport::Bytes;

// A frame is written only through its edits, which hold the document's lock: even a frame that
// is not const hands out its pixels, rows and descriptor read-only.
static_assert(std::is_same_v<decltype(std::declval<TGIFFrame&>().Pixels()), const std::uint8_t*>);
static_assert(
    std::is_same_v<decltype(std::declval<TGIFFrame&>().RowPointer(0)), const std::uint8_t*>);
static_assert(
    std::is_same_v<decltype(std::declval<TGIFFrame&>().Descriptor()), const TImageDescriptor&>);

class FrameTest : public ::testing::Test {
protected:
    TGIFImage image_;
    modeltest::WarningLog warnings_;
    void SetUp() override { warnings_.Attach(image_); }

    // Reads one frame from the bytes into a new frame of the image.
    std::unique_ptr<TGIFSubImage> Read(const Bytes& bytes, host::TMemoryStream& stream) {
        modeltest::Fill(stream, bytes);
        auto frame = std::make_unique<TGIFSubImage>(&image_);
        frame->LoadFromStream(stream);
        return frame;
    }
};

TEST_F(FrameTest, ZeroSizeDescriptorTakesTheLogicalScreen) {
    image_.SetWidth(100);
    image_.SetHeight(80);
    host::TMemoryStream stream;
    // Width 0, height 5, no pixel data at all.
    auto frame = Read({0x2C, 0, 0, 0, 0, 0, 0, 5, 0, 0}, stream);
    EXPECT_EQ(frame->FrameWidth(), 100);
    EXPECT_EQ(frame->FrameHeight(), 80);
    EXPECT_EQ(warnings_.Messages, std::vector<std::string>{messages::sScreenSizeExceeded});
}

TEST_F(FrameTest, ExtensionsFollowedByTheTrailerFormAFrameWithoutImage) {
    host::TMemoryStream stream;
    auto frame = Read({0x21, 0xFE, 0x01, 'x', 0x00, 0x3B}, stream);
    EXPECT_TRUE(frame->IsEmpty());
    EXPECT_EQ(frame->Extensions().ItemCount(), 1);
    EXPECT_EQ(stream.Position(), 5); // the ";" is left for the caller
}

TEST_F(FrameTest, LocalTableSizesAndTheSortFlag) {
    const std::pair<std::uint8_t, int> cases[] = {{0x80, 2}, {0x87, 256}, {0xE7, 256}};
    for (auto [packed, colors] : cases) {
        Bytes bytes = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, packed};
        bytes.resize(bytes.size() + static_cast<std::size_t>(colors) * 3, 0x40);
        host::TMemoryStream stream;
        auto frame = Read(bytes, stream);
        EXPECT_EQ(frame->LocalColorMap().EntryCount(), colors);
        EXPECT_FALSE(frame->LocalColorMap().IsSorted());
        // The interlace bit of 0xE7 stays: the pixels are written in that order.
        EXPECT_EQ(frame->DescriptorToWrite().PackedByte, packed & 0xC7);
        EXPECT_EQ(frame->RequiredVersion(), gifVersion87a);
    }
}

TEST_F(FrameTest, DescriptorToWriteWithoutTableKeepsInterlaceAndReservedBits) {
    TGIFSubImage frame(&image_);
    TImageDescriptor descriptor = frame.Descriptor();
    descriptor.PackedByte = 0xFF;
    frame.SetDescriptor(descriptor);
    EXPECT_EQ(frame.DescriptorToWrite().PackedByte, 0x58);
    EXPECT_EQ(frame.Descriptor().PackedByte, 0xFF);
}

TEST_F(FrameTest, SetFrameBoundsGrowsTheScreen) {
    image_.SetWidth(40);
    image_.SetHeight(60);
    TGIFSubImage frame(&image_);
    frame.SetFrameBounds(10, 10, 50, 40);
    EXPECT_EQ(image_.Width(), 60);
    EXPECT_EQ(image_.Height(), 60);
    EXPECT_EQ(warnings_.Messages,
              (std::vector<std::string>{messages::sBadWidth, messages::sScreenSizeExceeded}));

    TGIFImage empty;
    modeltest::WarningLog silent;
    silent.Attach(empty);
    TGIFSubImage grown(&empty);
    grown.SetFrameBounds(10, 10, 50, 40);
    EXPECT_EQ(empty.Width(), 60);
    EXPECT_EQ(empty.Height(), 50);
    EXPECT_TRUE(silent.Messages.empty());
}

TEST_F(FrameTest, SizeChangeReplacesPixelsWithZeroedStorage) {
    TGIFSubImage frame(&image_);
    frame.SetFrameBounds(0, 0, 4, 2);
    frame.EditPixels([](std::uint8_t* pixels) { pixels[4 + 3] = 9; });
    frame.SetFrameWidth(5);
    EXPECT_EQ(frame.PixelBytes(), 10);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(frame.PixelAt(x, 1), 0);
}

TEST_F(FrameTest, CoordinatesOutsideTheFrameAreRefused) {
    TGIFSubImage frame(&image_);
    frame.SetFrameBounds(0, 0, 3, 2);
    EXPECT_THROW(frame.PixelAt(-1, 0), GIFException);
    EXPECT_THROW(frame.PixelAt(3, 0), GIFException);
    EXPECT_THROW(frame.RowPointer(2), GIFException);
    TGIFSubImage empty(&image_);
    EXPECT_THROW(empty.RowPointer(0), GIFException);
    EXPECT_THROW(empty.EditPixels([](std::uint8_t*) {}), GIFException);
}

TEST_F(FrameTest, SetDescriptorTakesBoundsAndFlagsAndLeavesTheScreen) {
    TGIFSubImage frame(&image_);
    frame.SetFrameBounds(0, 0, 2, 2);
    frame.EditPixels([](std::uint8_t* pixels) { pixels[3] = 5; });
    TImageDescriptor descriptor = frame.Descriptor();
    descriptor.PackedByte = idInterlaced | idReserved;
    frame.SetDescriptor(descriptor); // the same size keeps the pixels
    EXPECT_TRUE(frame.IsInterlaced());
    EXPECT_EQ(frame.PixelAt(1, 1), 5);
    frame.SetInterlaced(false);
    EXPECT_EQ(frame.Descriptor().PackedByte, idReserved);
    descriptor.Left = 7;
    descriptor.Width = 3;
    frame.SetDescriptor(descriptor); // a copy's bounds, as they stand
    EXPECT_EQ(frame.FrameLeft(), 7);
    EXPECT_EQ(frame.FrameWidth(), 3);
    EXPECT_EQ(frame.PixelAt(2, 1), 0);
    EXPECT_EQ(image_.Width(), 2);
}

TEST_F(FrameTest, VersionFollowsTheExtensions) {
    TGIFSubImage frame(&image_);
    EXPECT_EQ(frame.RequiredVersion(), gifVersion87a);
    frame.Extensions().Append(std::unique_ptr<TGIFItem>(new TGIFCommentExtension(&frame)));
    EXPECT_EQ(frame.RequiredVersion(), gifVersion89a);
}

TEST_F(FrameTest, AFrameDestroyedInItsListLeavesIt) {
    auto* frame = new TGIFSubImage(&image_);
    image_.AddFrame(frame);
    delete frame;
    EXPECT_EQ(image_.Frames().ItemCount(), 0);
}

TEST_F(FrameTest, TooLargeFramesAreRefusedBeforeAllocating) {
    const std::int64_t saved = MaxFramePixels;
    MaxFramePixels = 100;
    host::TMemoryStream stream;
    // 11 x 10 pixels, then image data that never comes.
    EXPECT_THROW(Read({0x2C, 0, 0, 0, 0, 11, 0, 10, 0, 0, 2}, stream), GIFException);
    MaxFramePixels = saved;
}

TEST_F(FrameTest, TheImageBudgetRefusesFramesBeyondItBeforeAllocating) {
    const std::int64_t saved = MaxImagePixels;
    MaxImagePixels = 25000;
    // Three frames of 100 x 100 whose image data is only the end code: a few bytes that
    // announce 30000 pixels.
    const Bytes frame = testsupport::Image(0, 0, 100, 100, {});
    TGIFImage image;
    try {
        testsupport::Load(image, testsupport::Concat(
                                     {testsupport::Header(100, 100), frame, frame, frame, {0x3B}}));
        ADD_FAILURE() << "no exception";
    } catch (const GIFException& e) {
        EXPECT_STREQ(e.what(), messages::sImageTooLarge);
    }
    EXPECT_EQ(image.Frames().ItemCount(), 2);
    EXPECT_EQ(image.PixelsInUse(), 20000);
    image.ClearAll();
    EXPECT_EQ(image.PixelsInUse(), 0);
    MaxImagePixels = saved;
}

// The budget counts what the data cannot reach: frames made of data load whatever their number,
// while the same frames announced by a few bytes each are refused once they pass it.
TEST_F(FrameTest, FramesMadeOfDataLoadBeyondTheBudgetThatRefusesEmptyOnes) {
    const std::int64_t saved = MaxImagePixels;
    MaxImagePixels = 25000;
    std::vector<std::uint8_t> pixels(100 * 100);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i * 7919 + i / 13) % 3 == 0);
    const Bytes full = testsupport::Image(0, 0, 100, 100, pixels);
    TGIFImage image;
    testsupport::Load(image, testsupport::Concat(
                                 {testsupport::Header(100, 100), full, full, full, full, {0x3B}}));
    EXPECT_EQ(image.Frames().ItemCount(), 4);
    EXPECT_EQ(image.PixelsInUse(), 40000);
    EXPECT_EQ(image.UnreachedPixelsInUse(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::vector<std::uint8_t>(image.Frames().FrameAt(i)->Pixels(),
                                            image.Frames().FrameAt(i)->Pixels() + 10000),
                  pixels);
    MaxImagePixels = saved;
}

TEST_F(FrameTest, BoundsNoLogicalScreenCanHoldAreRefused) {
    TGIFSubImage frame(&image_);
    frame.SetFrameBounds(10, 0, 4, 1);
    for (auto [left, width] : {std::pair{65000, 1000}, std::pair{-1, 4}, std::pair{0, 65536}}) {
        EXPECT_THROW(frame.SetFrameBounds(left, 0, width, 1), GIFException);
        EXPECT_EQ(frame.FrameBounds(), host::Bounds(10, 0, 4, 1));
        EXPECT_EQ(image_.Width(), 14);
    }
    EXPECT_THROW(frame.SetFrameBounds(0, 65000, 1, 1000), GIFException);
}

} // namespace
