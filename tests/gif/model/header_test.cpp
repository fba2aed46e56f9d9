#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "tests/gif/model/model_test_util.h"
#include "tests/support/raises.h"

namespace {

using testsupport::RaisedText;

using namespace gifimage;
using testsupport::Bytes;

// Painters read the screen on their threads: its bytes change only through the header's
// setters and the document, under the document's lock.
static_assert(std::is_same_v<decltype(std::declval<TGIFHeader&>().ScreenDescriptor()),
                             const TLogicalScreenDescriptor&>);

// Signature, a 3 x 2 screen, the packed byte and no table unless the packed byte asks for one.
Bytes HeaderBytes(const char* signature, std::uint8_t packed) {
    Bytes bytes;
    bytes.reserve(13);
    bytes.insert(bytes.end(), signature, signature + 6);
    bytes.insert(bytes.end(), {3, 0, 2, 0, packed, 0, 0});
    return bytes;
}

std::string LoadError(TGIFHeader& header, const Bytes& bytes) {
    host::TMemoryStream stream;
    modeltest::Fill(stream, bytes);
    return RaisedText<GIFException>([&] { header.LoadFromStream(stream); });
}

TEST(Header, SignatureAtStartOrAfterFourBytesInAnyCase) {
    TGIFImage image;
    TGIFHeader& header = image.FileHeader();
    EXPECT_EQ(LoadError(header, HeaderBytes("gif89a", 0)), "");
    EXPECT_EQ(LoadError(header, HeaderBytes("GiF90z", 0)), "");
    EXPECT_EQ(header.ScreenDescriptor().LogicalWidth, 3);

    Bytes prefixed = {1, 2, 3, 4};
    const Bytes plain = HeaderBytes("GIF87a", 0);
    prefixed.insert(prefixed.end(), plain.begin(), plain.end());
    EXPECT_EQ(LoadError(header, prefixed), "");
    prefixed.insert(prefixed.begin(), 5);
    EXPECT_EQ(LoadError(header, prefixed), messages::sBadSignature);
}

TEST(Header, EmptyStreamIsPrematureEndNotABadSignature) {
    TGIFImage image;
    EXPECT_EQ(LoadError(image.FileHeader(), {}), messages::sOutOfData);
}

TEST(Header, PackedByteDecidesTheGlobalTable) {
    TGIFImage image;
    TGIFHeader& header = image.FileHeader();
    Bytes full = HeaderBytes("GIF89a", 0xFF); // sorted flag set too
    full.resize(full.size() + 256 * 3, 0x11);
    EXPECT_EQ(LoadError(header, full), "");
    EXPECT_EQ(header.GlobalColorMap().EntryCount(), 256);
    EXPECT_FALSE(header.GlobalColorMap().IsSorted());

    EXPECT_EQ(LoadError(header, HeaderBytes("GIF89a", 0x70)), "");
    EXPECT_EQ(header.GlobalColorMap().EntryCount(), 0);
    EXPECT_EQ(header.ScreenDescriptor().PackedByte, 0x70); // kept as read

    EXPECT_EQ(LoadError(header, HeaderBytes("GIF89a", 0x80)), messages::sOutOfData);
}

// A frame with a local table of the given size.
void AddFrameWithTable(TGIFImage& image, int colors) {
    auto* frame = new TGIFSubImage(&image);
    for (int i = 0; i < colors; ++i)
        frame->LocalColorMap().AppendColor(i);
    image.AddFrame(frame);
}

TEST(Header, PrepareScreenDescriptorCombinesAllTables) {
    struct Case {
        int globalColors;
        int localColors; // -1: no frame
        std::uint8_t packed;
    };
    const Case cases[] = {
        {0, -1, 0x77},  // no table anywhere
        {4, 256, 0xF1}, // global size from the global table, resolution from the local one
        {5, -1, 0xA2},  // five colours are announced as eight
        {0, 16, 0x33},  // no global table: size bits from the largest local one
        {256, 2, 0xF7},
    };
    for (const Case& c : cases) {
        TGIFImage image;
        for (int i = 0; i < c.globalColors; ++i)
            image.GlobalColorMap().AppendColor(i);
        if (c.localColors >= 0)
            AddFrameWithTable(image, c.localColors);
        image.FileHeader().PrepareScreenDescriptor();
        EXPECT_EQ(image.FileHeader().ScreenDescriptor().PackedByte, c.packed)
            << c.globalColors << "/" << c.localColors;
    }
}

TEST(Header, SaveWritesTheImageVersionAndThePaddedTable) {
    TGIFImage image;
    for (int i = 0; i < 5; ++i)
        image.GlobalColorMap().AppendColor(0xFFFFFF);
    image.FileHeader().SetAspectByte(49); // does not make the file 89a
    AddFrameWithTable(image, 0);
    host::TMemoryStream stream;
    image.FileHeader().SaveToStream(stream);
    const Bytes bytes = modeltest::StreamBytes(stream);
    ASSERT_EQ(bytes.size(), 13u + 8 * 3);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "GIF87a");
    EXPECT_EQ(bytes[10], 0xA2);
    EXPECT_EQ(bytes[12], 49);
    EXPECT_EQ(bytes.back(), 0); // padding is black
    EXPECT_EQ(image.FileHeader().RequiredVersion(), gifVersion89a);
}

TEST(Header, AnImageWithoutFramesCannotBeWritten) {
    TGIFImage image;
    host::TMemoryStream stream;
    EXPECT_EQ(RaisedText<GIFException>([&] { image.FileHeader().SaveToStream(stream); }),
              messages::sBadVersion);
    EXPECT_EQ(stream.Size(), 0);
}

} // namespace
