// Decoding the pixel data of every frame of the corpus's larger pictures, from memory: our LZW
// decoder against giflib's DGifSlurp, in the same run. Prints our pixels per second and how many
// times faster than giflib that is.
//
//   build/bench/decode_lzw_bench [--benchmark_filter=harvesters]

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/giflib_peer.h"
#include "gif/codec/lzw_decoder.h"
#include "host/core/stream.h"

namespace {

// Pictures of at most this many pixels are too small to time decoding on.
constexpr long kMinPixels = 10000;

struct TFrameData {
    std::int64_t Offset; // of the minimum code size byte
    int Width;
    int Height;
    bool Interlaced;
};

struct TPicture {
    std::string Name;
    host::TMemoryStream Bytes;
    std::vector<TFrameData> Frames;
    std::int64_t Pixels = 0; // in all frames
};

int Word(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

// Steps over data sub-blocks starting at `at`; returns the position after their terminator.
std::size_t SkipSubBlocks(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    while (at < bytes.size() && bytes[at] != 0)
        at += bytes[at] + 1;
    return at + 1;
}

// Finds each frame's image data and size. Just enough of the block structure for the
// well-formed corpus pictures; a file it does not understand gives no frames.
std::vector<TFrameData> FindFrames(const std::vector<std::uint8_t>& bytes) {
    std::vector<TFrameData> frames;
    if (bytes.size() < 13 || std::memcmp(bytes.data(), "GIF", 3) != 0)
        return frames;
    std::size_t at = 13;
    if (bytes[10] & 0x80)
        at += 3u << ((bytes[10] & 7) + 1);
    while (at < bytes.size()) {
        const std::uint8_t introducer = bytes[at];
        if (introducer == 0x21 && at + 1 < bytes.size()) {
            at = SkipSubBlocks(bytes, at + 2);
        } else if (introducer == 0x2C && at + 10 < bytes.size()) {
            const std::uint8_t packed = bytes[at + 9];
            TFrameData frame{};
            frame.Width = Word(bytes, at + 5);
            frame.Height = Word(bytes, at + 7);
            frame.Interlaced = (packed & 0x40) != 0;
            at += 10;
            if (packed & 0x80)
                at += 3u << ((packed & 7) + 1);
            frame.Offset = static_cast<std::int64_t>(at);
            frames.push_back(frame);
            at = SkipSubBlocks(bytes, at + 1);
        } else {
            break;
        }
    }
    return frames;
}

std::deque<TPicture> LoadPictures() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GIFIMAGE_CORPUS_DIR))
        if (entry.is_regular_file() && entry.path().extension() == ".gif")
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    std::deque<TPicture> pictures;
    for (const auto& path : paths) {
        const std::vector<std::uint8_t> bytes = benchpeer::ReadFileBytes(path.string());
        if (bytes.size() < 13 || long{Word(bytes, 6)} * Word(bytes, 8) <= kMinPixels)
            continue;
        TPicture& picture = pictures.emplace_back();
        picture.Name = path.filename().string();
        picture.Bytes.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        picture.Frames = FindFrames(bytes);
        for (const TFrameData& frame : picture.Frames)
            picture.Pixels += std::int64_t{frame.Width} * frame.Height;
    }
    return pictures;
}

void DecodeOurs(benchmark::State& state, TPicture& picture) {
    std::int64_t largest = 0;
    for (const TFrameData& frame : picture.Frames)
        largest = std::max(largest, std::int64_t{frame.Width} * frame.Height);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(largest));
    for (auto _ : state) {
        for (const TFrameData& frame : picture.Frames) {
            picture.Bytes.SetPosition(frame.Offset);
            const gifimage::TLZWTarget target{pixels.data(), frame.Width, frame.Height,
                                              frame.Interlaced, 0};
            gifimage::DecodeLZWPixels(picture.Bytes, target, nullptr);
            benchmark::DoNotOptimize(pixels.data());
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * picture.Pixels);
}

void DecodeGiflib(benchmark::State& state, TPicture& picture) {
    const auto& bytes = picture.Bytes.Bytes();
    for (auto _ : state) {
        const benchpeer::TSlurpedGif gif = benchpeer::SlurpGif(bytes);
        if (!gif) {
            state.SkipWithError("giflib cannot read the picture");
            break;
        }
        benchmark::DoNotOptimize(gif->SavedImages);
    }
    state.SetItemsProcessed(state.iterations() * picture.Pixels);
}

// The console report, then a table of pixels per second with the ratio of each picture.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
                continue;
            const std::string name = run.run_name.str();
            const std::size_t slash = name.find('/');
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            double& best = Seconds_[name.substr(slash + 1)][name.substr(0, slash)];
            if (best == 0 || seconds < best)
                best = seconds;
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-42s %14s %14s %8s\n", "picture", "ours Mpx/s", "giflib Mpx/s", "ratio");
        for (const auto& [picture, times] : Seconds_) {
            const auto ours = times.find("ours");
            const auto peer = times.find("giflib");
            if (ours == times.end() || peer == times.end())
                continue;
            const double pixels = static_cast<double>(Pixels_.at(picture));
            std::printf("%-42s %14.1f %14.1f %8.2f\n", picture.c_str(), pixels / ours->second / 1e6,
                        pixels / peer->second / 1e6, peer->second / ours->second);
        }
    }

    void SetPixels(const std::string& picture, std::int64_t pixels) { Pixels_[picture] = pixels; }

private:
    std::map<std::string, std::map<std::string, double>> Seconds_;
    std::map<std::string, std::int64_t> Pixels_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::deque<TPicture> pictures = LoadPictures();
    TRatioReporter reporter;
    for (TPicture& picture : pictures) {
        reporter.SetPixels(picture.Name, picture.Pixels);
        benchmark::RegisterBenchmark(
            ("ours/" + picture.Name).c_str(),
            [&picture](benchmark::State& state) { DecodeOurs(state, picture); });
        benchmark::RegisterBenchmark(
            ("giflib/" + picture.Name).c_str(),
            [&picture](benchmark::State& state) { DecodeGiflib(state, picture); });
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
