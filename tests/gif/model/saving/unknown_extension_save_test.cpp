#include <algorithm>
#include <gtest/gtest.h>

#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/stream.h"
#include "tests/support/gif_builder.h"
#include "tests/support/giflib_oracle.h"

namespace {

using namespace testsupport;

// An extension of a label nobody registered survives loading, copying and saving unchanged,
// and the saved file still reads in other decoders.
TEST(UnknownExtensionSave, TheBlockComesBackByteForByte) {
    const Bytes unknown = {0x21, 0x02, 3, 'a', 'b', 'c', 2, 0xFF, 0x00, 0};
    const Bytes image = Image(0, 0, 2, 2, {0, 1, 1, 0});
    const Bytes file = Concat({Header(2, 2), image, unknown, image, {0x3B}});

    gifimage::TGIFImage loaded;
    host::TMemoryStream in;
    in.Write(file.data(), static_cast<std::int64_t>(file.size()));
    in.SetPosition(0);
    loaded.LoadFromStream(in);
    gifimage::TGIFImage copy;
    copy.Assign(&loaded);

    for (gifimage::TGIFImage* source : {&loaded, &copy}) {
        host::TMemoryStream out;
        source->SaveToStream(out);
        const Bytes saved(out.Memory(), out.Memory() + out.Size());
        EXPECT_NE(std::search(saved.begin(), saved.end(), unknown.begin(), unknown.end()),
                  saved.end());
        const OracleImage oracle = DecodeWithGiflib(saved);
        ASSERT_TRUE(oracle.Complete);
        ASSERT_EQ(oracle.Frames.size(), 2u);
        EXPECT_EQ(oracle.Frames[1].Pixels, (std::vector<std::uint8_t>{0, 1, 1, 0}));
    }
}

} // namespace
