#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "host/core/chunked_stream.h"
#include "host/core/exceptions.h"
#include "host/core/file_stream.h"
#include "host/core/resource_stream.h"
#include "host/core/stream.h"
#include "tests/support/raises.h"

namespace {

using host::TMemoryStream;
using host::TSeekOrigin;

TEST(MemoryStream, ReadsReturnTheCountThatWasThere) {
    TMemoryStream stream;
    stream.Write("abcdefg", 7);
    stream.SetPosition(0);
    char buffer[10] = {};
    EXPECT_EQ(stream.Read(buffer, 10), 7);
    EXPECT_EQ(std::string(buffer), "abcdefg");
    EXPECT_EQ(stream.Read(buffer, 1), 0);
}

TEST(MemoryStream, SeeksFromEveryOrigin) {
    TMemoryStream stream;
    stream.Write("0123456789", 10);
    EXPECT_EQ(stream.Seek(2, TSeekOrigin::soBeginning), 2);
    EXPECT_EQ(stream.Seek(3, TSeekOrigin::soCurrent), 5);
    EXPECT_EQ(stream.Seek(-1, TSeekOrigin::soEnd), 9);
    EXPECT_EQ(stream.Size(), 10);
}

TEST(MemoryStream, WritePastTheEndFillsTheGapWithZeros) {
    TMemoryStream stream;
    stream.SetPosition(3);
    stream.Write("x", 1);
    ASSERT_EQ(stream.Size(), 4);
    EXPECT_EQ(std::memcmp(stream.Memory(), "\0\0\0x", 4), 0);
}

TEST(MemoryStream, ShortTransfersRaise) {
    TMemoryStream stream;
    stream.Write("abc", 3);
    stream.SetPosition(0);
    char buffer[4];
    EXPECT_THROW(stream.ReadBuffer(buffer, 4), host::EReadError);
}

class FileStreamTest : public ::testing::Test {
protected:
    std::string path_ = ::testing::TempDir() + "stream_test_" + std::to_string(::getpid());
    void TearDown() override { std::remove(path_.c_str()); }
};

TEST_F(FileStreamTest, CreateWritesAndOpenReadsBack) {
    {
        host::TFileStream out(path_, host::fmCreate);
        out.WriteBuffer("hello", 5);
    }
    host::TFileStream in(path_, host::fmOpenRead | host::fmShareDenyWrite);
    char buffer[5];
    in.ReadBuffer(buffer, 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(in.Size(), 5);
    EXPECT_THROW(in.ReadBuffer(buffer, 1), host::EReadError);
}

TEST_F(FileStreamTest, CreateTruncatesAnExistingFile) {
    { host::TFileStream(path_, host::fmCreate).WriteBuffer("long content", 12); }
    { host::TFileStream(path_, host::fmCreate).WriteBuffer("ab", 2); }
    EXPECT_EQ(host::TFileStream(path_, host::fmOpenRead).Size(), 2);
}

TEST_F(FileStreamTest, MissingFileRaisesAnOpenErrorNamingIt) {
    const std::string text = testsupport::RaisedText<host::EFOpenError>(
        [&] { host::TFileStream in(path_ + ".missing", host::fmOpenRead); });
    EXPECT_NE(text.find(path_ + ".missing"), std::string::npos) << text;
    EXPECT_THROW(host::TFileStream("/nonexistent-dir/x", host::fmCreate), host::EFCreateError);
}

TEST_F(FileStreamTest, ADirectoryIsNotAFile) {
    EXPECT_THROW(host::TFileStream(::testing::TempDir(), host::fmOpenRead), host::EFOpenError);
}

// The buffered file stream against the memory stream, which has no buffer to get wrong: the
// same reads, writes and seeks, small and larger than the buffer, anywhere in and past the
// end, give the same counts, bytes and positions, and leave the same bytes in the file.
TEST_F(FileStreamTest, BufferedTransfersAgreeWithAMemoryStream) {
    host::TFileStream file(path_, host::fmCreate);
    TMemoryStream memory;
    std::mt19937 random(25);
    const auto below = [&](std::int64_t n) {
        return static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(n));
    };
    std::vector<char> out, in(300000), expected(300000);
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        // Mostly small transfers, as readers and writers make them; now and then one that
        // passes the buffer by.
        const std::int64_t count = below(8) == 0 ? 60000 + below(80000) : below(300);
        switch (below(5)) {
        case 0:
        case 1: {
            out.resize(static_cast<std::size_t>(count));
            for (char& c : out)
                c = static_cast<char>(random());
            ASSERT_EQ(file.Write(out.data(), count), memory.Write(out.data(), count));
            break;
        }
        case 2:
        case 3:
            ASSERT_EQ(file.Read(in.data(), count), memory.Read(expected.data(), count));
            ASSERT_EQ(std::memcmp(in.data(), expected.data(), static_cast<std::size_t>(count)), 0);
            break;
        default: {
            const auto origin = static_cast<TSeekOrigin>(below(3));
            const std::int64_t base = origin == TSeekOrigin::soBeginning ? 0
                                      : origin == TSeekOrigin::soCurrent ? memory.Position()
                                                                         : memory.Size();
            const std::int64_t offset = below(250000) - base; // lands in 0 .. 250000
            ASSERT_EQ(file.Seek(offset, origin), memory.Seek(offset, origin));
        }
        }
        ASSERT_EQ(file.Position(), memory.Position());
        ASSERT_EQ(file.Size(), memory.Size());
    }
    file.Flush();
    host::TMemoryStream written;
    written.LoadFromFile(path_);
    EXPECT_EQ(written.Bytes(), memory.Bytes());
}

// Read calls the process has made, as the system counts them.
std::int64_t ReadCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::int64_t value = 0;
    while (io >> key >> value)
        if (key == "syscr:")
            return value;
    return -1;
}

// A reader takes a byte at a time, steps back over one it peeked at, and asks for the size
// after every block: for a megabyte, that is a few calls a buffer, not one a byte.
TEST_F(FileStreamTest, SmallStepsAreServedFromTheBuffer) {
    {
        host::TFileStream(path_, host::fmCreate)
            .WriteBuffer(std::string(1 << 20, 'x').data(), 1 << 20);
    }
    host::TFileStream in(path_, host::fmOpenRead | host::fmShareDenyWrite);
    const std::int64_t before = ReadCalls();
    char byte;
    std::int64_t bytes = 0;
    while (in.Read(&byte, 1) == 1) {
        in.Seek(-1, TSeekOrigin::soCurrent);
        in.ReadBuffer(&byte, 1);
        bytes += in.Size() > 0;
    }
    EXPECT_EQ(bytes, 1 << 20);
    EXPECT_LE(ReadCalls() - before, 40);
}

// Bytes that a full device refuses are reported when the buffer is written, by Flush and by
// the file savers.
TEST(FileStream, AWriteThatFailsIsReported) {
    host::TFileStream full("/dev/full", host::fmOpenWrite);
    EXPECT_EQ(full.Write("abc", 3), 3);
    EXPECT_THROW(full.Flush(), host::EWriteError);
    TMemoryStream memory;
    memory.Write("abc", 3);
    EXPECT_THROW(memory.SaveToFile("/dev/full"), host::EWriteError);
    // A file opened for reading takes no bytes at all.
    host::TFileStream readOnly("/dev/null", host::fmOpenRead);
    EXPECT_THROW(readOnly.WriteBuffer("abc", 3), host::EWriteError);
}

// A pipe cannot seek, yet a reader can step back within what it has read.
TEST(FileStream, APipeGoesBackWithinWhatItRead) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "abcdef", 6), 6);
    ::close(ends[1]);
    host::TFileStream pipe("/dev/fd/" + std::to_string(ends[0]), host::fmOpenRead);
    ::close(ends[0]);
    char bytes[4] = {};
    EXPECT_EQ(pipe.Read(bytes, 3), 3);
    EXPECT_EQ(pipe.Seek(-1, TSeekOrigin::soCurrent), 2);
    EXPECT_EQ(pipe.Read(bytes, 4), 4);
    EXPECT_EQ(std::string(bytes, 4), "cdef");
    EXPECT_EQ(pipe.Seek(0, TSeekOrigin::soBeginning), 0);
    EXPECT_EQ(pipe.Seek(100, TSeekOrigin::soBeginning), 0); // not read: the position stays
    EXPECT_EQ(pipe.Seek(-1, TSeekOrigin::soCurrent), 0);
}

// The chunked copy of a source holds its bytes across chunk borders and refuses a source
// larger than asked.
TEST(ChunkedStream, HoldsAllTheSourceGaveAndRefusesMore) {
    TMemoryStream source;
    std::vector<std::uint8_t> bytes(2'500'000);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    source.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    source.SetPosition(0);
    host::TChunkedStream chunked(source, 2'500'000, "too large");
    EXPECT_EQ(chunked.Size(), 2'500'000);
    std::vector<std::uint8_t> back(bytes.size() + 1);
    chunked.SetPosition(1'048'570); // across the first border
    EXPECT_EQ(chunked.Read(back.data(), 20), 20);
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 20, bytes.begin() + 1'048'570));
    chunked.SetPosition(0);
    EXPECT_EQ(chunked.Read(back.data(), static_cast<std::int64_t>(back.size())), 2'500'000);
    back.pop_back();
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(chunked.Seek(-5, TSeekOrigin::soBeginning), 0);
    EXPECT_THROW(chunked.Write("x", 1), host::EStreamError);

    source.SetPosition(0);
    EXPECT_EQ(testsupport::RaisedText<host::EStreamError>(
                  [&] { host::TChunkedStream(source, 2'499'999, "too large"); }),
              "too large");
}

TEST(ResourceStream, MatchesNamesWithoutCaseAndTypesExactly) {
    static const unsigned char bytes[] = {'G', 'I', 'F'};
    host::RegisterResource("Probe7", "GIF", bytes, sizeof bytes);
    host::TResourceStream stream(host::HInstance, "PROBE7", "GIF");
    EXPECT_EQ(stream.Size(), 3);
    char buffer[3];
    stream.ReadBuffer(buffer, 3);
    EXPECT_EQ(std::string(buffer, 3), "GIF");
    EXPECT_THROW(stream.Write("x", 1), host::EStreamError);
    EXPECT_THROW(host::TResourceStream(host::HInstance, "Probe7", "gif"), host::EResNotFound);
    host::UnregisterResource("probe7", "GIF");
}

TEST(ResourceStream, MissingNameRaisesResourceNotFoundNamingIt) {
    const std::string text = testsupport::RaisedText<host::EResNotFound>(
        [] { host::TResourceStream stream(host::HInstance, "Bild99", "GIF"); });
    EXPECT_NE(text.find("Bild99"), std::string::npos) << text;
}

} // namespace
