// Writing with the lossy encoder: a file every decoder reads (giflib here), smaller than the
// exact one, each pixel within the threshold of its colour, transparent pixels exact.

#include <gtest/gtest.h>

#include <random>

#include "gif/base/gif_exception.h"
#include "gif/codec/lossy_match.h"
#include "gif/model/optimizing/optimization_levels.h"
#include "tests/support/giflib_oracle.h"
#include "tests/support/image_loading.h"

namespace {

using namespace gifimage;
using namespace testsupport;

// A noisy grey ramp of 64 x 32 on a table of 256 greys, with a transparent stripe (index 255).
Bytes NoisyRamp() {
    std::mt19937 random(7);
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            pixels.push_back(y < 4 ? 255 : static_cast<std::uint8_t>(x * 3 + random() % 9));
    return Concat({Header(64, 32, 256), GraphicControl(1, 10, 255), Image(0, 0, 64, 32, pixels, 8),
                   Bytes{0x3B}});
}

Bytes Written(const Bytes& input, int threshold) {
    TGIFImage image;
    Load(image, input);
    image.SetLossyThreshold(threshold);
    return EncodedBytes(image);
}

TEST(LossyWriting, EveryPixelStaysNearItsColourAndTheFileShrinks) {
    const Bytes input = NoisyRamp();
    const OracleImage exact = DecodeWithGiflib(Written(input, 0));
    for (const int threshold : {5, 20, 200}) {
        SCOPED_TRACE(threshold);
        const Bytes lossy = Written(input, threshold);
        const OracleImage read = DecodeWithGiflib(lossy);
        ASSERT_TRUE(read.Complete);
        EXPECT_LT(lossy.size(), Written(input, 0).size());
        const auto& want = exact.Frames[0].Pixels;
        const auto& got = read.Frames[0].Pixels;
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i] == 255, want[i] == 255) << "pixel " << i;
            const TLossyMatch::TRgb a = {want[i], want[i], want[i]};
            const TLossyMatch::TRgb b = {got[i], got[i], got[i]};
            ASSERT_LE(TLossyMatch::Distance(a, b), threshold) << "pixel " << i;
        }
    }
}

TEST(LossyWriting, ZeroIsExactAndValuesOutOfRangeAreRefused) {
    const Bytes input = NoisyRamp();
    TGIFImage image;
    Load(image, input);
    const Bytes exact = EncodedBytes(image);
    image.SetLossyThreshold(0);
    EXPECT_EQ(EncodedBytes(image), exact);
    EXPECT_THROW(image.SetLossyThreshold(201), GIFException);
    EXPECT_THROW(image.SetLossyThreshold(-1), GIFException);
}

} // namespace
