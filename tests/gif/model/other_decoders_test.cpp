// Odd files that other decoders read: we load the frames giflib loads, and what we write of
// them giflib reads back as it reads the original.

#include <gtest/gtest.h>

#include "gif/base/messages.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/model/graphic_control_extension.h"
#include "model_test_util.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/image_loading.h"

namespace {

using namespace gifimage;
using testsupport::Bytes;
using testsupport::Concat;
using testsupport::GraphicControl;
using testsupport::Header;
using testsupport::Image;

// Bytes of a frame's graphic control extension with block size 5 or 3 instead of 4.
const Bytes kControlSize5 = {0x21, 0xF9, 0x05, 0x05, 0x0A, 0x00, 0x01, 0x07, 0x00};
const Bytes kControlSize3 = {0x21, 0xF9, 0x03, 0x05, 0x0A, 0x00, 0x00};

Bytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// An interlaced 3 x 5 frame with a local table of 4 colours.
Bytes InterlacedWithLocalTable() {
    Bytes image = Image(0, 0, 3, 5, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2}, 2, 0xC1);
    const Bytes table = {9, 9, 9, 50, 50, 50, 100, 100, 100, 200, 200, 200};
    image.insert(image.begin() + 10, table.begin(), table.end());
    return image;
}

struct Fixture {
    const char* Name;
    Bytes File;
    const char* Warning; // the warning we give, or null
    // giflib reads the original too (it refuses a 0 byte between blocks, and a frame whose
    // data ends early it fills with whatever its buffer held).
    bool GiflibReadsIt = true;
};

std::vector<Fixture> Fixtures() {
    const Bytes image = Image(0, 0, 4, 1, {0, 1, 1, 0});
    const Bytes second = Image(0, 0, 4, 1, {1, 0, 0, 1});
    const Bytes loop = Concat({{0x21, 0xFF, 0x0B}, Text("NETSCAPE2.0")});
    return {
        {"control block size 5", Concat({Header(4, 1), kControlSize5, image, {0x3B}}),
         messages::sBadControlSize},
        {"control block size 3, two images",
         Concat({Header(4, 1), kControlSize3, image, second, {0x3B}}), messages::sBadControlSize},
        {"application block size 12",
         Concat({Header(4, 1), {0x21, 0xFF, 0x0C}, Text("ABCDEFGHIJKL"), {1, 7, 0}, image, {0x3B}}),
         messages::sInvalidData},
        {"application block size 9",
         Concat({Header(4, 1), {0x21, 0xFF, 0x09}, Text("ABCDEFGHI"), {0}, image, {0x3B}}),
         messages::sBadApplicationSize},
        {"looping sub-block 02 01 05", Concat({Header(4, 1), loop, {2, 1, 5, 0}, image, {0x3B}}),
         messages::sInvalidData},
        {"zero byte between control and image",
         Concat({Header(4, 1), GraphicControl(0x05, 10, 1), {0}, image, {0x3B}}), nullptr, false},
        {"interlaced frame with local table",
         Concat({Header(3, 5), InterlacedWithLocalTable(), {0x3B}}), nullptr},
        {"pixels beyond the colour table",
         Concat({Header(4, 1, 2), Image(0, 0, 4, 1, {0, 1, 2, 3}, 2), {0x3B}}), nullptr},
        {"fill with a transparent index beyond the table",
         Concat(
             {Header(4, 1, 2), GraphicControl(0x01, 0, 7), Image(0, 0, 4, 1, {0, 1}, 2), {0x3B}}),
         nullptr, false},
    };
}

// Our frames with pixels, against giflib's: bounds, indices, transparent index. giflib takes
// no transparency from a graphic control extension of another size than 4.
void ExpectSameFrames(TGIFImage& image, const testsupport::OracleImage& oracle) {
    EXPECT_TRUE(oracle.Complete);
    std::size_t seen = 0;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        TGIFSubImage& frame = *image.Frames().FrameAt(i);
        if (frame.IsEmpty())
            continue;
        ASSERT_LT(seen, oracle.Frames.size());
        const testsupport::OracleFrame& other = oracle.Frames[seen++];
        EXPECT_EQ(frame.FrameBounds(),
                  host::Bounds(other.Left, other.Top, other.Width, other.Height));
        EXPECT_EQ(frame.IsInterlaced(), other.Interlaced);
        EXPECT_EQ(Bytes(frame.Pixels(), frame.Pixels() + frame.PixelBytes()), other.Pixels);
        const int transparent = frame.HasTransparency() && frame.ControlExtension() != nullptr
                                    ? frame.ControlExtension()->TransparentIndex()
                                    : -1;
        if (other.TransparentIndex >= 0 || transparent < 0) {
            EXPECT_EQ(transparent, other.TransparentIndex);
        }
    }
    EXPECT_EQ(seen, oracle.Frames.size());
}

Bytes Saved(TGIFImage& image, TGIFEncoding encoding) {
    image.SetEncoding(encoding);
    host::TMemoryStream stream;
    image.SaveToStream(stream);
    return modeltest::StreamBytes(stream);
}

TEST(OtherDecoders, OddFilesLoadAndWriteAsGiflibReadsThem) {
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.Name);
        TGIFImage image;
        modeltest::WarningLog warnings;
        warnings.Attach(image);
        ASSERT_NO_THROW(testsupport::Load(image, fixture.File));
        EXPECT_EQ(warnings.Messages, fixture.Warning ? std::vector<std::string>{fixture.Warning}
                                                     : std::vector<std::string>{});
        if (fixture.GiflibReadsIt)
            ExpectSameFrames(image, testsupport::DecodeWithGiflib(fixture.File));
        for (TGIFEncoding encoding : {encLZW, encRunLength}) {
            SCOPED_TRACE(encoding == encLZW ? "LZW" : "run-length");
            Bytes written;
            ASSERT_NO_THROW(written = Saved(image, encoding));
            ExpectSameFrames(image, testsupport::DecodeWithGiflib(written));
        }
    }
}

TEST(OtherDecoders, AFrameCutOffAfterItsEndCodeWarns) {
    // The image data's last sub-block announces 10 bytes, of which the file holds 2: the end
    // code came before the cut, so the pixels are complete, but the file is damaged.
    Bytes file = Concat({Header(4, 1), Image(0, 0, 4, 1, {0, 1, 1, 0})});
    file.resize(file.size() - 1); // drop the terminator
    file.insert(file.end(), {10, 0xAA, 0xBB});
    TGIFImage image;
    modeltest::WarningLog warnings;
    warnings.Attach(image);
    testsupport::Load(image, file);
    ASSERT_EQ(image.Frames().ItemCount(), 1);
    EXPECT_EQ(Bytes(image.Frames().FrameAt(0)->Pixels(), image.Frames().FrameAt(0)->Pixels() + 4),
              (Bytes{0, 1, 1, 0}));
    EXPECT_EQ(warnings.Messages, std::vector<std::string>{messages::sOutOfData});
}

} // namespace
