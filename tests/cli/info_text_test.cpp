// gifimage info: the readable summary, its alignment and how it shows text from the file.

#include <gtest/gtest.h>

#include "tests/cli/cli_runner.h"
#include "tests/cli/fixtures.h"

namespace clitest {
namespace {

TEST(InfoText, SummarisesEachFileInAlignedColumns) {
    const ScratchDir dir;
    const std::string file = dir.Write("every.gif", EveryKindOfBlock());
    const std::string missing = dir.Path("missing.gif");
    const CliRun run = RunGifimage({"info", file, missing});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(run.Out, file +
                           "\n"
                           "  status            loaded\n"
                           "  logical screen    4 x 2\n"
                           "  global colors     4\n"
                           "  background index  0\n"
                           "  aspect            0 (not given)\n"
                           "  version required  89a\n"
                           "  frames            3\n"
                           "  frame  left  top  width  height  interlaced  local colors  delay   "
                           "disposal    transparent  loop\n"
                           "      0     0    0      4       2  no          -             0.25 s  "
                           "keep        3            3\n"
                           "      1     2    1      2       1  yes         2             0.10 s  "
                           "background  -            -\n"
                           "      2     0    0      0       0  no          -             -       "
                           "-           -            -\n"
                           "  frame 0  comment \"say \\\"hi\\\"\"\n"
                           "  frame 0  comment \"\\x01\\x7f\\xe9\"\n"
                           "  frame 1  application \"XMP DataXMP\"\n"
                           "  frame 1  unknown extension 0x42\n"
                           "  frame 1  text \"Merry\"\n"
                           "  frame 2  no image data\n"
                           "  frame 2  comment \"end\"\n"
                           "  warning  Unknown extension type\n"
                           "\n" +
                           missing +
                           "\n"
                           "  status            failed: Cannot open file \"" +
                           missing +
                           "\". No such file or directory\n"
                           "  logical screen    0 x 0\n"
                           "  global colors     -\n"
                           "  background index  0\n"
                           "  aspect            0 (not given)\n"
                           "  version required  -\n"
                           "  frames            0\n");
}

TEST(InfoText, ControlBytesFromTheFileNeverReachTheTerminal) {
    // A comment that would switch the terminal to red, and a file name with a line break.
    const auto bytes = testsupport::Concat({testsupport::Header(1, 1, 2),
                                            Comment({"\x1b[31mred\r"}),
                                            testsupport::Image(0, 0, 1, 1, {0}),
                                            {0x3B}});
    const ScratchDir dir;
    const std::string file = dir.Write("two\nlines.gif", bytes);
    const CliRun run = RunGifimage({"info", file});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("  frame 0  comment \"\\x1b[31mred\\x0d\"\n"), std::string::npos)
        << run.Out;
    EXPECT_NE(run.Out.find("two\\x0alines.gif\n"), std::string::npos) << run.Out;
    for (const char c : run.Out)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << static_cast<int>(c);
}

TEST(InfoText, AnAspectByteIsShownAsThePixelsRatio) {
    auto bytes = testsupport::Concat(
        {testsupport::Header(1, 1, 2), testsupport::Image(0, 0, 1, 1, {0}), {0x3B}});
    bytes[12] = 49; // (49 + 15) / 64: square pixels
    const ScratchDir dir;
    const CliRun run = RunGifimage({"info", dir.Write("square.gif", bytes)});
    EXPECT_NE(run.Out.find("  aspect            49 (pixel aspect 1.00)\n"), std::string::npos)
        << run.Out;
}

} // namespace
} // namespace clitest

namespace clitest {
namespace {

// A problem the file repeats is told once, with how often it came up.
TEST(InfoText, ARepeatedWarningIsToldOnceWithItsCount) {
    const ScratchDir dir;
    const testsupport::Bytes unknown = {0x21, 0x42, 1, 'x', 0};
    const std::string file =
        dir.Write("repeats.gif", testsupport::Concat({testsupport::Header(1, 1),
                                                      unknown,
                                                      unknown,
                                                      unknown,
                                                      testsupport::Image(0, 0, 1, 1, {0}),
                                                      {0x3B}}));
    const CliRun run = RunGifimage({"info", file});
    EXPECT_EQ(run.Status, 0);
    EXPECT_NE(run.Out.find("  warning  Unknown extension type (3 times)\n"), std::string::npos)
        << run.Out;
    EXPECT_EQ(run.Out.find("  warning  Unknown extension type\n"), std::string::npos);
}

} // namespace
} // namespace clitest
