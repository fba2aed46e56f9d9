#include "tests/cli/real_viewers.h"

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace clitest {

namespace {

// The standard output of command run by the shell; nothing when it failed.
std::optional<std::string> Output(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string out;
    std::array<char, 65536> buffer;
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        out.append(buffer.data(), n);
    if (pclose(pipe) != 0)
        return std::nullopt;
    return out;
}

struct Picture {
    std::string Digest;
    std::string Delays; // each frame's, as the viewer gives it, joined with '+'
};

// Frames that show the same picture one after the other count as one, as they look.
std::string Summary(const std::vector<Picture>& frames) {
    std::vector<Picture> joined;
    for (const Picture& frame : frames)
        if (!joined.empty() && joined.back().Digest == frame.Digest)
            joined.back().Delays += "+" + frame.Delays;
        else
            joined.push_back(frame);
    std::string summary;
    for (const Picture& picture : joined)
        summary += picture.Digest + " " + picture.Delays + "\n";
    return summary;
}

// Debian's own interpreter, which has Debian's Pillow; another python3 earlier on PATH may not.
const char* const kPillowScript = R"(
import hashlib, sys
from PIL import Image, ImageSequence
for frame in ImageSequence.Iterator(Image.open(sys.argv[1])):
    print(hashlib.md5(frame.convert('RGBA').tobytes()).hexdigest(), frame.info.get('duration'))
)";

} // namespace

std::optional<std::string> PillowPictures(const std::string& file) {
    const auto out = Output("/usr/bin/python3 -c \"" + std::string(kPillowScript) + "\" '" + file +
                            "' 2>/dev/null");
    if (!out)
        return std::nullopt;
    std::vector<Picture> frames;
    std::istringstream lines(*out);
    for (Picture p; lines >> p.Digest >> p.Delays;)
        frames.push_back(p);
    return Summary(frames);
}

std::optional<std::string> MagickPictures(const std::string& file) {
    const auto delays =
        Output("/usr/bin/identify -format '%T %W %H\\n' '" + file + "' 2>/dev/null");
    const auto pixels =
        Output("/usr/bin/convert '" + file + "' -coalesce -depth 8 rgba:- 2>/dev/null");
    if (!delays || !pixels)
        return std::nullopt;
    std::vector<Picture> frames;
    std::istringstream lines(*delays);
    std::size_t at = 0;
    for (std::string delay; lines >> delay;) {
        std::size_t width = 0, height = 0;
        lines >> width >> height;
        const std::size_t size = 4 * width * height;
        frames.push_back(
            {std::to_string(std::hash<std::string>{}(pixels->substr(at, size))), delay});
        at += size;
    }
    return Summary(frames);
}

} // namespace clitest
