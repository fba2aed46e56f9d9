#include <gtest/gtest.h>

#include "gif/model/facade/image.h"
#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "tests/support/corpus.h"

namespace {

// A memory stream that takes at most Capacity bytes, like a disk that fills up.
class FullDiskStream : public host::TMemoryStream {
public:
    explicit FullDiskStream(std::int64_t capacity) : Capacity_(capacity) {}
    std::int64_t Write(const void* buffer, std::int64_t count) override {
        const std::int64_t room = std::max<std::int64_t>(0, Capacity_ - Position());
        return host::TMemoryStream::Write(buffer, std::min(count, room));
    }

private:
    std::int64_t Capacity_;
};

// Wherever the stream stops taking bytes, saving raises instead of reporting success.
TEST(ShortWrite, SavingNeverSucceedsWithAFileCutShort) {
    gifimage::TGIFImage image;
    host::TMemoryStream source;
    const auto bytes = testsupport::ReadFileBytes(testsupport::CorpusDir() +
                                                  "/wuffs-testdata/animated-red-blue.gif");
    source.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    source.SetPosition(0);
    image.LoadFromStream(source);

    host::TMemoryStream whole;
    image.SaveToStream(whole);
    for (std::int64_t capacity = 0; capacity < whole.Size(); capacity += 7) {
        FullDiskStream stream(capacity);
        EXPECT_THROW(image.SaveToStream(stream), host::Exception) << capacity;
    }
}

} // namespace
