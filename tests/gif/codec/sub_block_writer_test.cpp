#include "gif/codec/sub_block_writer.h"

#include <gtest/gtest.h>

#include <vector>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "host/core/exceptions.h"

namespace gifimage {
namespace {

// Records every write the destination sees; can be told to take only part of a write.
class RecordingStream : public host::TMemoryStream {
public:
    std::int64_t Write(const void* buffer, std::int64_t count) override {
        WriteSizes.push_back(count);
        if (ShortWrites)
            count -= 1;
        return host::TMemoryStream::Write(buffer, count);
    }
    std::vector<std::int64_t> WriteSizes;
    bool ShortWrites = false;
};

TEST(SubBlockWriter, CutsWhatIsWrittenIntoFullBlocksAndALastPartialOne) {
    struct Case {
        std::vector<int> writes;
        std::vector<std::int64_t> blocks; // what the destination receives, length byte included
    };
    const Case cases[] = {
        {{1}, {2}},
        {{255}, {256}},
        {{256}, {256, 2}},
        {{100, 155, 1}, {256, 2}},
        {{600}, {256, 256, 91}},
        {{}, {}},
        {{0}, {}},
    };
    for (const Case& c : cases) {
        RecordingStream destination;
        std::vector<std::uint8_t> data;
        {
            TGIFWriter writer(destination);
            for (int n : c.writes) {
                const std::size_t start = data.size();
                for (int i = 0; i < n; ++i)
                    data.push_back(static_cast<std::uint8_t>(data.size() * 7));
                EXPECT_EQ(writer.Write(data.data() + start, n), n);
            }
            writer.Close();
        }
        EXPECT_EQ(destination.WriteSizes, c.blocks) << "bytes written: " << data.size();
        // Taking the length bytes out gives the data back, in order.
        std::vector<std::uint8_t> unpacked;
        const auto& out = destination.Bytes();
        for (std::size_t pos = 0; pos < out.size(); pos += 1 + out[pos])
            unpacked.insert(unpacked.end(), out.begin() + static_cast<std::ptrdiff_t>(pos) + 1,
                            out.begin() + static_cast<std::ptrdiff_t>(pos) + 1 + out[pos]);
        EXPECT_EQ(unpacked, data);
    }
}

TEST(SubBlockWriter, DestructionEmitsWhatIsStillBuffered) {
    host::TMemoryStream destination;
    {
        TGIFWriter writer(destination);
        writer.PutByte(0xAB);
        writer.PutByte(0xCD);
    }
    EXPECT_EQ(destination.Bytes(), (std::vector<std::uint8_t>{2, 0xAB, 0xCD}));
}

TEST(SubBlockWriter, AShortWriteOfTheDestinationIsAnError) {
    RecordingStream destination;
    destination.ShortWrites = true;
    TGIFWriter writer(destination);
    writer.PutByte(1);
    EXPECT_THROW(writer.Close(), host::EWriteError);
}

TEST(SubBlockWriter, RefusesReadingSeekingAndWritingOnTheBase) {
    host::TMemoryStream destination;
    TGIFWriter writer(destination);
    TGIFStream plain(destination);
    std::uint8_t byte = 0;
    const auto expectRefused = [](auto operation) {
        try {
            operation();
            ADD_FAILURE() << "no exception";
        } catch (const GIFException&) {
            ADD_FAILURE() << "a GIFException instead of the general error";
        } catch (const host::Exception& e) {
            EXPECT_EQ(e.Message(), messages::sInvalidStream);
        }
    };
    expectRefused([&] { writer.Read(&byte, 1); });
    expectRefused([&] { writer.Seek(0, host::TSeekOrigin::soBeginning); });
    expectRefused([&] { writer.Position(); });
    expectRefused([&] { plain.Read(&byte, 1); });
    expectRefused([&] { plain.Write(&byte, 1); });
    expectRefused([&] { plain.Seek(0, host::TSeekOrigin::soCurrent); });
    EXPECT_TRUE(destination.Bytes().empty());
}

} // namespace
} // namespace gifimage
