#include "cli/recode_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/file_stream.h"
#include "tests/support/corpus.h"

namespace gifimage::cli {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Result {
    int Status;
    std::string Out;
    std::string Err;
};

Result Recode(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunRecode(args, out, err);
    return {status, out.str(), err.str()};
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const fs::path& path) {
    return testsupport::ReadFileBytes(path.string());
}

std::string Corpus(const std::string& name) {
    return testsupport::CorpusDir() + "/wuffs-testdata/" + name;
}

// The frames' pixels and local tables, to compare two files by content.
std::vector<Bytes> FrameContents(const std::string& path) {
    TGIFImage image;
    host::TFileStream file(path, host::fmOpenRead);
    image.LoadFromStream(file);
    std::vector<Bytes> contents;
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFSubImage& frame = *image.Frames().FrameAt(i);
        Bytes content(frame.Pixels(), frame.Pixels() + frame.PixelBytes());
        const auto* colors = reinterpret_cast<const std::uint8_t*>(frame.LocalColorMap().Entries());
        content.insert(content.end(), colors, colors + frame.LocalColorMap().EntryCount() * 3);
        contents.push_back(std::move(content));
    }
    return contents;
}

class RecodeCommand : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "recode-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
    }
    void TearDown() override { fs::remove_all(Dir); }
    // The names in the folder, to see that no temporary file was left behind.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path Dir;
};

TEST_F(RecodeCommand, WritesTheSamePictureWithEitherEncoder) {
    const std::string in = Corpus("muybridge.gif");
    const auto original = FrameContents(in);
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, {"--encoding", "lzw"}, {"--encoding=rle"}}) {
        const std::string out = (Dir / "out.gif").string();
        std::vector<std::string> args = options;
        args.push_back(in);
        args.push_back(out);
        const Result result = Recode(args);
        EXPECT_EQ(result.Status, 0) << result.Err;
        EXPECT_EQ(result.Err, "");
        EXPECT_EQ(result.Out.rfind(out + ": 15 frames, ", 0), 0u) << result.Out;
        EXPECT_EQ(FrameContents(out), original);
        EXPECT_EQ(Names(), std::vector<std::string>{"out.gif"});
    }
    // The two encoders give different files.
    Recode({"--encoding", "lzw", in, (Dir / "a.gif").string()});
    Recode({"--encoding", "rle", in, (Dir / "b.gif").string()});
    EXPECT_NE(ReadFile(Dir / "a.gif"), ReadFile(Dir / "b.gif"));
}

TEST_F(RecodeCommand, UsageErrorsSayWhatIsWrongOnOneLine) {
    const std::string in = Corpus("muybridge.gif");
    const std::string out = (Dir / "out.gif").string();
    const std::vector<std::vector<std::string>> cases = {
        {},
        {in},
        {in, out, out},
        {"--encoding", in, out},
        {"--encoding", "zip", in, out},
        {"--encoding=", in, out},
        {"--level", "9", in, out},
        {in, out, "--encoding"},
    };
    for (const auto& args : cases) {
        const Result result = Recode(args);
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Err.rfind("gifimage recode: ", 0), 0u) << result.Err;
        EXPECT_EQ(std::count(result.Err.begin(), result.Err.end(), '\n'), 1) << result.Err;
        EXPECT_EQ(result.Out, "");
    }
    EXPECT_TRUE(Names().empty());
}

TEST_F(RecodeCommand, AFailureLeavesAnExistingOutAsItWas) {
    const fs::path out = Dir / "out.gif";
    const Bytes before = {'k', 'e', 'e', 'p'};
    WriteFile(Dir / "truncated.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0});
    // A stream with a header and a trailer but no frames reads, but has nothing to write.
    WriteFile(Dir / "no-frames.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B});
    struct Case {
        std::string in;
        std::string message;
    };
    const Case cases[] = {
        {(Dir / "missing.gif").string(), "Cannot open file"},
        {Dir.string(), "Cannot open file"},
        {(Dir / "truncated.gif").string(), "Premature end of data"},
        {(Dir / "no-frames.gif").string(), "no-frames.gif: the file has no frames"},
    };
    for (const Case& c : cases) {
        WriteFile(out, before);
        const Result result = Recode({c.in, out.string()});
        EXPECT_EQ(result.Status, 1) << c.in;
        EXPECT_NE(result.Err.find(c.message), std::string::npos) << result.Err;
        EXPECT_EQ(result.Err.rfind("gifimage recode: ", 0), 0u);
        EXPECT_EQ(ReadFile(out), before) << c.in;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"no-frames.gif", "out.gif", "truncated.gif"}));
}

TEST_F(RecodeCommand, AnOutThatCannotBeWrittenIsAFailure) {
    const std::string in = Corpus("hat.gif");
    for (const fs::path& out : {Dir / "no-such-folder" / "out.gif", Dir}) {
        const Result result = Recode({in, out.string()});
        EXPECT_EQ(result.Status, 1) << out;
        EXPECT_NE(result.Err.find(out.string() + ": cannot"), std::string::npos) << result.Err;
    }
    EXPECT_TRUE(Names().empty());
}

TEST_F(RecodeCommand, ReplacesInItselfAndKeepsThePermissionsOfOut) {
    const fs::path file = Dir / "hat.gif";
    fs::copy_file(Corpus("hat.gif"), file);
    ::chmod(file.c_str(), 0640);
    const auto original = FrameContents(file.string());
    const Result result = Recode({"--encoding", "rle", file.string(), file.string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(FrameContents(file.string()), original);
    EXPECT_NE(ReadFile(file), ReadFile(Corpus("hat.gif")));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), std::vector<std::string>{"hat.gif"});
}

TEST_F(RecodeCommand, WritesThroughASymbolicLink) {
    const fs::path target = Dir / "target.gif";
    WriteFile(target, {'o', 'l', 'd'});
    fs::create_symlink(target, Dir / "link.gif");
    const Result result = Recode({Corpus("hat.gif"), (Dir / "link.gif").string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_TRUE(fs::is_symlink(Dir / "link.gif"));
    EXPECT_EQ(FrameContents(target.string()), FrameContents(Corpus("hat.gif")));
}

TEST_F(RecodeCommand, WarningsOfTheReaderAreShown) {
    const Result result =
        Recode({Corpus("hippopotamus.interlaced.truncated.gif"), (Dir / "out.gif").string()});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Err.find(": warning: "), std::string::npos) << result.Err;
}

} // namespace
} // namespace gifimage::cli
