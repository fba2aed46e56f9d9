#include <gtest/gtest.h>

#include "app/picture_resources.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/resource_stream.h"
#include "tests/support/giflib_oracle.h"

namespace {

using namespace gifimage;

struct PictureEntry {
    int Number, Width, Height, Frames;
};

// The embedded set: logical screen and number of frames of each picture (Bild18 counts its
// closing run of extensions as a fourth, empty frame).
constexpr PictureEntry kPictures[] = {
    {1, 100, 113, 12},   {2, 184, 125, 4},  {3, 141, 81, 5},   {4, 102, 102, 10}, {5, 76, 139, 19},
    {6, 150, 134, 12},   {7, 200, 246, 5},  {8, 115, 115, 12},  {9, 156, 200, 3},  {10, 306, 194, 5},
    {11, 158, 229, 12},  {12, 275, 206, 5}, {13, 145, 145, 12}, {14, 112, 170, 2}, {15, 150, 150, 12},
    {16, 275, 189, 5},  {17, 155, 200, 3}, {18, 189, 192, 4}, {19, 225, 187, 3}, {20, 399, 250, 5},
    {21, 150, 115, 10}, {22, 306, 210, 4}, {23, 145, 158, 12}, {24, 175, 136, 3}, {25, 180, 100, 8},
    {26, 221, 164, 6},  {27, 229, 300, 16}, {28, 199, 101, 6}, {29, 120, 109, 3}, {30, 83, 100, 12},
    {31, 150, 209, 9},  {32, 367, 119, 1},
};

TEST(Pictures, EveryEmbeddedPictureLoadsAsTheTableSays) {
    lumette::RegisterPictureResources();
    int interlaced = 0;
    for (const PictureEntry& entry : kPictures) {
        const std::string name = "bild" + std::to_string(entry.Number); // any letter case
        host::TResourceStream stream(host::HInstance, name, "GIF");
        TGIFImage image;
        std::vector<std::string> warnings;
        image.OnGIFWarning = [&](host::TObject*, std::uint8_t, const std::string& m) {
            warnings.push_back(m);
        };
        image.LoadFromStream(stream);
        EXPECT_TRUE(warnings.empty()) << name;
        EXPECT_EQ(image.Width(), entry.Width) << name;
        EXPECT_EQ(image.Height(), entry.Height) << name;
        ASSERT_EQ(image.Frames().ItemCount(), entry.Frames) << name;
        EXPECT_EQ(image.RequiredVersion(), entry.Number == 32 ? gifVersion87a : gifVersion89a)
            << name;

        const testsupport::OracleImage oracle =
            testsupport::DecodeWithGiflib({stream.Memory(), stream.Memory() + stream.Size()});
        ASSERT_TRUE(oracle.Complete) << name;
        std::size_t next = 0;
        for (int i = 0; i < image.Frames().ItemCount(); ++i) {
            const TGIFSubImage* frame = image.Frames().FrameAt(i);
            if (frame->IsEmpty())
                continue;
            interlaced += frame->IsInterlaced() ? 1 : 0;
            ASSERT_LT(next, oracle.Frames.size()) << name;
            const auto& expected = oracle.Frames[next++].Pixels;
            EXPECT_TRUE(std::vector<std::uint8_t>(
                            frame->Pixels(), frame->Pixels() + frame->PixelBytes()) == expected)
                << name << " frame " << i;
        }
        EXPECT_EQ(next, oracle.Frames.size()) << name;
        // Bild18 ends with a run of extensions that forms an empty frame.
        EXPECT_EQ(image.Frames().FrameAt(entry.Frames - 1)->IsEmpty(), entry.Number == 18) << name;
    }
    EXPECT_EQ(interlaced, 1);
}

} // namespace
