// gifimage info --json: one object per file with exactly the documented keys and values.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <sstream>

#include "tests/cli/cli_runner.h"
#include "tests/cli/fixtures.h"
#include "tests/cli/json_value.h"
#include "tests/support/corpus.h"

namespace clitest {
namespace {

using testsupport::Concat;
using testsupport::Header;
using testsupport::Image;

// The documented keys, in the order they are written.
// clang-format off
const std::vector<std::string> kFileKeys = {
    "file", "ok", "error", "warnings", "width", "height", "background_index", "aspect",
    "global_colors", "version", "frames"};
const std::vector<std::string> kFrameKeys = {
    "left", "top", "width", "height", "interlaced", "local_colors", "empty", "pixels_crc32",
    "transparent_index", "disposal", "delay", "loop_count", "extensions"};
// clang-format on

std::string CrcHex(const std::vector<std::uint8_t>& bytes) {
    char text[9];
    std::snprintf(text, sizeof text, "%08lx",
                  ::crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string EveryKindOfBlockJson(const std::string& file) {
    return R"({"file":")" + file +
           R"(","ok":true,"error":null,"warnings":["Unknown extension type"],"width":4,"height":2,)"
           R"("background_index":0,"aspect":0,"global_colors":4,"version":"89a","frames":[)"
           R"({"left":0,"top":0,"width":4,"height":2,"interlaced":false,"local_colors":0,)"
           R"("empty":false,"pixels_crc32":")" +
           CrcHex(kFirstPixels) +
           R"(","transparent_index":3,"disposal":1,"delay":25,"loop_count":3,"extensions":[)"
           R"({"label":255,"app":"NETSCAPE2.0","loop_count":3},)"
           R"({"label":249,"disposal":1,"delay":25,"transparent_index":3,"transparent":true,)"
           R"("user_input":true},)"
           R"({"label":254,"comment":["say \"hi\"","\u0001\u007f\u00e9"]}]},)"
           R"({"left":2,"top":1,"width":2,"height":1,"interlaced":true,"local_colors":2,)"
           R"("empty":false,"pixels_crc32":")" +
           CrcHex(kSecondPixels) +
           R"(","transparent_index":null,"disposal":2,"delay":10,"loop_count":null,)"
           R"("extensions":[{"label":255,"app":"XMP DataXMP"},{"label":66},{"label":1,"text":["Merry"]},)"
           R"({"label":249,"disposal":2,"delay":10,"transparent_index":null,)"
           R"("transparent":false,"user_input":false}]},)"
           R"({"left":0,"top":0,"width":0,"height":0,"interlaced":false,"local_colors":0,)"
           R"("empty":true,"pixels_crc32":null,"transparent_index":null,"disposal":null,)"
           R"("delay":null,"loop_count":null,"extensions":[{"label":254,"comment":["end"]}]}]})"
           "\n";
}

TEST(InfoJson, HandMadeFileGivesExactlyTheDocumentedObject) {
    const ScratchDir dir;
    const std::string file = dir.Write("every.gif", EveryKindOfBlock());
    const CliRun run = RunGifimage({"info", "--json", file});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, EveryKindOfBlockJson(file));
    EXPECT_EQ(run.Err, "");
}

// A comment that is valid UTF-8 is written as that text; one that is not has its high bytes
// taken as Latin-1.
TEST(InfoJson, CommentsInUtf8StayUtf8AndOthersAreReadAsLatin1) {
    const ScratchDir dir;
    const std::string file =
        dir.Write("comments.gif", Concat({Header(1, 1),
                                          testsupport::Comment({"caf\xc3\xa9 \xe2\x98\x83"}),
                                          testsupport::Comment({"caf\xe9"}),
                                          Image(0, 0, 1, 1, {0}),
                                          {0x3B}}));
    const CliRun run = RunGifimage({"info", "--json", file});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("{\"label\":254,\"comment\":[\"caf\xc3\xa9 \xe2\x98\x83\"]},"
                           "{\"label\":254,\"comment\":[\"caf\\u00e9\"]}"),
              std::string::npos)
        << run.Out;
}

TEST(InfoJson, StandardInputIsReadAsFileDash) {
    const auto bytes = EveryKindOfBlock();
    const std::string input(bytes.begin(), bytes.end());
    const CliRun run = RunGifimage({"info", "--json", "-"}, &input);
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, EveryKindOfBlockJson("-"));
}

TEST(InfoJson, FilesThatCannotBeOpenedFailWithTheFileLayersMessage) {
    const ScratchDir dir;
    struct Case {
        std::string file;
        std::string reason;
    };
    const Case cases[] = {
        {dir.Path("missing.gif"), "No such file or directory"},
        {dir.Path(""), "Is a directory"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunGifimage({"info", "--json", c.file});
        EXPECT_EQ(run.Status, 1);
        const JsonValue info = ParseJson(run.Out);
        EXPECT_EQ(info.Keys, kFileKeys);
        EXPECT_FALSE(info["ok"].Boolean);
        EXPECT_EQ(info["error"].String, "Cannot open file \"" + c.file + "\". " + c.reason);
        EXPECT_TRUE(info["version"].IsNull());
        EXPECT_TRUE(info["frames"].Array.empty());
    }
}

TEST(InfoJson, FailedLoadStillListsTheFramesReadBeforeTheError) {
    // The second image descriptor stops after five of its ten bytes.
    const auto second = Image(0, 0, 2, 1, kSecondPixels);
    const auto bytes = Concat(
        {Header(2, 1, 2), Image(0, 0, 2, 1, kSecondPixels), {second.begin(), second.begin() + 5}});
    const ScratchDir dir;
    const CliRun run = RunGifimage({"info", "--json", dir.Write("cut.gif", bytes)});
    EXPECT_EQ(run.Status, 1);
    const JsonValue info = ParseJson(run.Out);
    EXPECT_FALSE(info["ok"].Boolean);
    EXPECT_EQ(info["error"].String, "Premature end of data");
    ASSERT_EQ(info["frames"].Array.size(), 1u);
    EXPECT_EQ(info["frames"][0]["pixels_crc32"].String, CrcHex(kSecondPixels));
}

TEST(InfoJson, WarningsAreListedInOrderAndDoNotFailTheLoad) {
    // A byte that starts no block where the second frame would begin.
    const auto bytes = Concat({Header(2, 1, 2), Image(0, 0, 2, 1, kSecondPixels), {0x99}});
    const ScratchDir dir;
    const CliRun run = RunGifimage({"info", "--json", dir.Write("odd.gif", bytes)});
    EXPECT_EQ(run.Status, 0);
    const JsonValue info = ParseJson(run.Out);
    EXPECT_TRUE(info["ok"].Boolean);
    EXPECT_TRUE(info["error"].IsNull());
    ASSERT_EQ(info["warnings"].Array.size(), 2u);
    EXPECT_EQ(info["warnings"][0].String, "Unknown GIF block type");
    EXPECT_EQ(info["warnings"][1].String, "Invalid Image trailer");
    EXPECT_EQ(info["frames"].Array.size(), 1u);
    // A frame without extensions is GIF87a.
    EXPECT_EQ(info["version"].String, "87a");
}

TEST(InfoJson, OneLinePerFileInTheOrderGivenAndOneFailureFailsTheRun) {
    const ScratchDir dir;
    const std::string good = dir.Write("good.gif", EveryKindOfBlock());
    const std::string missing = dir.Path("missing.gif");
    const CliRun run = RunGifimage({"info", "--json", good, missing, good});
    EXPECT_EQ(run.Status, 1);
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0] + "\n", EveryKindOfBlockJson(good));
    EXPECT_EQ(ParseJson(lines[1])["file"].String, missing);
    EXPECT_EQ(lines[2], lines[0]);
}

TEST(InfoJson, CorpusFramesChecksumTheExpectedIndices) {
    const std::string corpus = testsupport::CorpusDir() + "/wuffs-testdata/";
    const CliRun run = RunGifimage({"info", "--json", corpus + "muybridge.gif"});
    ASSERT_EQ(run.Status, 0) << run.Out;
    const JsonValue info = ParseJson(run.Out);
    EXPECT_EQ(info["version"].String, "89a");
    const auto& frames = info["frames"].Array;
    ASSERT_EQ(frames.size(), 15u);
    EXPECT_EQ(frames[0]["loop_count"].Number, 0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "expected/muybridge-frame-%03zu.indexes", i);
        EXPECT_EQ(frames[i]["pixels_crc32"].String,
                  CrcHex(testsupport::ReadFileBytes(corpus + name)))
            << name;
    }
}

bool IsAscii(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

TEST(InfoJson, EveryCorpusFileGivesOneValidLineWithTheDocumentedKeys) {
    const auto files = testsupport::CorpusGifFiles();
    ASSERT_FALSE(files.empty());
    std::vector<std::string> args = {"info", "--json"};
    args.insert(args.end(), files.begin(), files.end());
    const CliRun run = RunGifimage(args);
    EXPECT_TRUE(IsAscii(run.Out));
    const auto lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), files.size());
    bool allLoaded = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const JsonValue info = ParseJson(lines[i]);
        EXPECT_EQ(info.Keys, kFileKeys);
        EXPECT_EQ(info["file"].String, files[i]);
        EXPECT_EQ(info["ok"].Boolean, info["error"].IsNull()) << files[i];
        allLoaded = allLoaded && info["ok"].Boolean;
        for (const JsonValue& frame : info["frames"].Array) {
            EXPECT_EQ(frame.Keys, kFrameKeys) << files[i];
            EXPECT_EQ(frame["empty"].Boolean, frame["pixels_crc32"].IsNull()) << files[i];
        }
    }
    EXPECT_EQ(run.Status, allLoaded ? 0 : 1);
}

} // namespace
} // namespace clitest
