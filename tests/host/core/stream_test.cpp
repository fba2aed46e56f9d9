#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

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
