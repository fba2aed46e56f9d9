#include <gtest/gtest.h>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "host/core/stream.h"
#include "tests/support/raises.h"

namespace {

using testsupport::RaisedText;

using namespace gifimage;

TEST(StreamUtils, BitsForColorCount) {
    const std::pair<int, int> cases[] = {{0, 0},  {1, 1},  {2, 1},   {3, 2},   {4, 2},
                                         {16, 4}, {17, 5}, {129, 8}, {256, 8}, {257, 9}};
    for (auto [count, bits] : cases)
        EXPECT_EQ(BitsForColorCount(count), bits) << count;
}

TEST(StreamUtils, ReadExactRaisesOnAShortStreamKeepingWhatArrived) {
    host::TMemoryStream stream;
    stream.Write("1234567", 7);
    stream.SetPosition(0);
    char buffer[10] = {};
    EXPECT_EQ(RaisedText<GIFException>([&] { ReadExact(stream, buffer, 10); }),
              messages::sOutOfData);
    EXPECT_EQ(std::string(buffer, 7), "1234567");
}

TEST(StreamUtils, ReadByteFromAnExhaustedStreamGivesZero) {
    host::TMemoryStream stream;
    WriteByteTo(stream, 0xAB);
    stream.SetPosition(0);
    EXPECT_EQ(ReadByteFrom(stream), 0xAB);
    EXPECT_EQ(ReadByteFrom(stream), 0);
}

} // namespace
