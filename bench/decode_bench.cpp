// Decoding whole GIF files from memory: our loader against giflib's DGifSlurp, on every corpus
// file with more than 10,000 pixels. Prints pixels per second for both and the ratio.

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/giflib_peer.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "host/core/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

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

std::map<std::string, double>& GiflibRates() {
    static std::map<std::string, double> rates;
    return rates;
}

void BM_Giflib(benchmark::State& state, const std::string& name, const Bytes& bytes) {
    std::int64_t pixels = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pixels = DecodeWithGiflib(bytes));
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels),
                                                    benchmark::Counter::kIsIterationInvariantRate);
    GiflibRates()[name] = static_cast<double>(pixels);
}

void BM_Ours(benchmark::State& state, const std::string&, const Bytes& bytes) {
    host::TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    std::int64_t pixels = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pixels = DecodeWithOurs(stream));
    state.counters["pixels/s"] = benchmark::Counter(static_cast<double>(pixels),
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

// Collects the per-file rates of both decoders and prints the ratio after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            const auto it = run.counters.find("pixels/s");
            if (slash == std::string::npos || it == run.counters.end())
                continue;
            (name.substr(0, slash) == "ours" ? Ours_ : Peer_)[name.substr(slash + 1)] = it->second;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-44s %14s %14s %7s\n", "file", "ours px/s", "giflib px/s", "ratio");
        for (const auto& [file, ours] : Ours_) {
            const double peer = Peer_[file];
            std::printf("%-44s %14.3e %14.3e %7.2f\n", file.c_str(), ours, peer,
                        peer > 0 ? ours / peer : 0.0);
        }
    }

private:
    std::map<std::string, double> Ours_, Peer_;
};

} // namespace

int main(int argc, char** argv) {
    static std::vector<std::pair<std::string, Bytes>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GIFIMAGE_CORPUS_DIR)) {
        if (entry.path().extension() != ".gif")
            continue;
        Bytes bytes = benchpeer::ReadFileBytes(entry.path().string());
        // Files giflib cannot read completely, and small ones, are not timed.
        if (DecodeWithGiflib(bytes) <= 10000)
            continue;
        files.emplace_back(entry.path().filename().string(), std::move(bytes));
    }
    std::sort(files.begin(), files.end());
    for (const auto& [name, bytes] : files) {
        benchmark::RegisterBenchmark(("giflib/" + name).c_str(), BM_Giflib, name, bytes);
        benchmark::RegisterBenchmark(("ours/" + name).c_str(), BM_Ours, name, bytes);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
