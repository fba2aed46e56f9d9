// Decoding whole GIF files from memory to colour indices: our loader against giflib's
// DGifSlurp, on every corpus file of more than 10,000 pixels that giflib reads completely, and
// on a set of 300 small animations (all of them in one iteration). stb_image, the fastest
// decoder of small animations we know, is timed too; it cannot stop at colour indices, so it
// also composes every frame into 32-bit pixels. Rates are the frames' pixels (as giflib counts
// them) per second, the same work for every engine.
//
//   taskset -c 2 build/bench/decode_bench [--benchmark_filter=...]

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/giflib_peer.h"
#include "bench/small_animations.h"
#include "bench/stb_peer.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Files = std::vector<Bytes>;

// Pixels giflib decodes, or 0 when it cannot read the whole file.
std::int64_t DecodeWithGiflib(const Bytes& bytes) {
    const benchpeer::TSlurpedGif gif = benchpeer::SlurpGif(bytes);
    std::int64_t pixels = 0;
    if (gif)
        for (int i = 0; i < gif->ImageCount; ++i)
            pixels += std::int64_t{gif->SavedImages[i].ImageDesc.Width} *
                      gif->SavedImages[i].ImageDesc.Height;
    return pixels;
}

std::int64_t DecodeWithOurs(host::TMemoryStream& stream) {
    gifimage::TGIFImage image;
    stream.SetPosition(0);
    image.LoadFromStream(stream);
    std::int64_t pixels = 0;
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        pixels += image.Frames().FrameAt(i)->PixelBytes();
    return pixels;
}

void BM_Giflib(benchmark::State& state, const Files* files) {
    std::int64_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (const Bytes& bytes : *files)
            pixels += DecodeWithGiflib(bytes);
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["rate"] = benchsupport::Rate(static_cast<double>(pixels));
}

void BM_Stb(benchmark::State& state, const Files* files) {
    std::int64_t pixels = 0;
    bool refused = false;
    for (auto _ : state)
        for (const Bytes& bytes : *files)
            refused |= benchpeer::ComposeWithStb(bytes) == 0;
    if (refused)
        state.SkipWithError("stb_image refuses a file");
    for (const Bytes& bytes : *files)
        pixels += DecodeWithGiflib(bytes);
    state.counters["rate"] = benchsupport::Rate(static_cast<double>(pixels));
}

void BM_Ours(benchmark::State& state, const Files* files) {
    std::vector<host::TMemoryStream> streams(files->size());
    for (std::size_t i = 0; i < files->size(); ++i)
        streams[i].Write((*files)[i].data(), static_cast<std::int64_t>((*files)[i].size()));
    std::int64_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (host::TMemoryStream& stream : streams)
            pixels += DecodeWithOurs(stream);
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["rate"] = benchsupport::Rate(static_cast<double>(pixels));
}

void Register(const std::string& item, const Files* files) {
    benchmark::RegisterBenchmark((item + "/" + benchsupport::kOurs).c_str(), BM_Ours, files);
    benchmark::RegisterBenchmark((item + "/giflib").c_str(), BM_Giflib, files);
    benchmark::RegisterBenchmark((item + "/stb_image").c_str(), BM_Stb, files);
}

} // namespace

int main(int argc, char** argv) {
    static std::vector<std::pair<std::string, Files>> inputs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GIFIMAGE_CORPUS_DIR)) {
        if (entry.path().extension() != ".gif")
            continue;
        Bytes bytes = benchpeer::ReadFileBytes(entry.path().string());
        // Files giflib cannot read completely, and small ones, are not timed.
        if (DecodeWithGiflib(bytes) <= 10000)
            continue;
        inputs.push_back({entry.path().filename().string(), {std::move(bytes)}});
    }
    std::sort(inputs.begin(), inputs.end());
    inputs.push_back({"small animations (300 files)", benchsupport::SmallAnimations()});
    for (const auto& [item, files] : inputs)
        Register(item, &files);
    return benchsupport::RunBenchmarks(argc, argv, "pixels");
}
