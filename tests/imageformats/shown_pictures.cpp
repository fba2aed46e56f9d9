#include "tests/imageformats/shown_pictures.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <unistd.h>

#include "tests/app/e2e/process.h"
#include "tests/support/corpus.h"
#include "tests/support/gif_builder.h"

namespace imageformats_test {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int NumberAfter(const std::string& text, const std::string& key) {
    std::smatch match;
    const std::regex pattern("\"" + key + "\": *([0-9]+)");
    return std::regex_search(text, match, pattern) ? std::stoi(match[1]) : -1;
}

} // namespace

ShownPictures ShownByCommand(const std::string& gif) {
    const fs::path out = fs::temp_directory_path() / ("imageformats-" + std::to_string(::getpid()) +
                                                      "-" + fs::path(gif).stem().string());
    fs::remove_all(out);
    char background[8];
    std::snprintf(background, sizeof background, "%06x", kBackground);
    const auto result = e2e::Run({GIFIMAGE_COMMAND, "frames", "--format", "rgba", "--background",
                                  background, gif, out.string()},
                                 {});
    ShownPictures shown;
    shown.Played = result.ExitCode == 0;
    if (shown.Played) {
        const std::string list = ReadText(out / "frames.json");
        shown.Width = NumberAfter(list, "width");
        shown.Height = NumberAfter(list, "height");
        const std::regex entry("\"file\": *\"([0-9]+\\.rgba)\"[^}]*\"delay_ms\": *([0-9]+)");
        for (std::sregex_iterator it(list.begin(), list.end(), entry), end; it != end; ++it) {
            const std::string rgba = ReadText(out / (*it)[1].str());
            std::vector<std::uint8_t> rgb;
            for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
                rgb.insert(rgb.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i),
                           rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));
            shown.Rgb.push_back(rgb);
            shown.DelayMs.push_back(std::stoi((*it)[2]));
        }
    }
    fs::remove_all(out);
    return shown;
}

std::vector<std::string> EveryTestFile() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(GIFIMAGE_PICTURES_DIR))
        if (entry.path().extension() == ".gif")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    const std::vector<std::string> corpus = testsupport::CorpusGifFiles();
    files.insert(files.end(), corpus.begin(), corpus.end());
    return files;
}

std::vector<std::vector<std::uint8_t>> UnshowableFiles() {
    using namespace testsupport;
    return {
        {'G', 'I', 'F', '8', '9', 'a'},                // the header alone
        Concat({Header(4, 4), {0x2C, 0, 0, 0, 0, 9}}), // a cut image descriptor
        Concat({Header(0, 0), {0x3B}}),                // no frame at all
        // A one-pixel frame on a screen of 65535 x 65535: 16 GiB of picture.
        Concat({Header(65535, 65535), Image(0, 0, 1, 1, {0}), {0x3B}}),
    };
}

void AppendOverBackground(std::vector<std::uint8_t>& rgb, std::uint32_t argb) {
    const std::uint32_t color = (argb >> 24) == 0 ? kBackground : argb;
    rgb.push_back(static_cast<std::uint8_t>(color >> 16));
    rgb.push_back(static_cast<std::uint8_t>(color >> 8));
    rgb.push_back(static_cast<std::uint8_t>(color));
}

} // namespace imageformats_test
