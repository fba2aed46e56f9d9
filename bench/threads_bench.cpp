// Loading and saving on worker threads: a 280-frame 1920 x 1080 screen recording, a 40-frame
// filmed scene of the same size and the largest corpus files, each loaded from memory and written
// to memory with four threads ("ours"), two and one, and loaded by giflib. The ratios ours /
// 1thread are what four threads win; pin the program to four cores to see them on four (taskset -c
// 0-3). Every variant must give the same bytes: the program checks that before it times anything.
//
//   build/bench/threads_bench [Google Benchmark options]

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/giflib_peer.h"
#include "bench/recording.h"
#include "gif/model/facade/image.h"
#include "host/core/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using gifimage::TGIFImage;

struct TInput {
    Bytes File;
    std::int64_t Pixels = 0;
};

// The engines: ours with so many threads; the names the table shows.
struct TVariant {
    const char* Name;
    int Threads;
};
constexpr TVariant kVariants[] = {{benchsupport::kOurs, 4}, {"2threads", 2}, {"1thread", 1}};

std::unique_ptr<TGIFImage> Load(const Bytes& file, int threads) {
    auto image = std::make_unique<TGIFImage>();
    image->SetThreadCount(threads);
    host::TMemoryStream stream;
    stream.Write(file.data(), static_cast<std::int64_t>(file.size()));
    stream.SetPosition(0);
    image->LoadFromStream(stream);
    return image;
}

Bytes Save(TGIFImage& image, int threads) {
    image.SetThreadCount(threads);
    host::TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.TakeBytes();
}

void BM_Load(benchmark::State& state, const TInput* input, int threads) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Load(input->File, threads));
    state.counters["rate"] = benchsupport::Rate(static_cast<double>(input->Pixels));
}

void BM_LoadGiflib(benchmark::State& state, const TInput* input) {
    for (auto _ : state)
        benchmark::DoNotOptimize(benchpeer::SlurpGif(input->File));
    state.counters["rate"] = benchsupport::Rate(static_cast<double>(input->Pixels));
}

void BM_Save(benchmark::State& state, const TInput* input, int threads) {
    const std::unique_ptr<TGIFImage> image = Load(input->File, threads);
    for (auto _ : state)
        benchmark::DoNotOptimize(Save(*image, threads));
    state.counters["rate"] = benchsupport::Rate(static_cast<double>(input->Pixels));
}

// Fails the run when the variants' results differ: a speed without the same bytes is no speed.
void CheckSameBytes(const std::string& item, const TInput& input) {
    const std::unique_ptr<TGIFImage> serial = Load(input.File, 1);
    const Bytes expected = Save(*serial, 1);
    for (const TVariant& variant : kVariants) {
        const std::unique_ptr<TGIFImage> image = Load(input.File, variant.Threads);
        if (Save(*image, variant.Threads) != expected)
            throw std::runtime_error(item + ": " + variant.Name + " writes other bytes");
    }
}

void Register(const std::string& item, const TInput* input) {
    CheckSameBytes(item, *input);
    for (const TVariant& variant : kVariants) {
        benchmark::RegisterBenchmark(("load " + item + "/" + variant.Name).c_str(), BM_Load, input,
                                     variant.Threads)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("save " + item + "/" + variant.Name).c_str(), BM_Save, input,
                                     variant.Threads)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark(("load " + item + "/giflib").c_str(), BM_LoadGiflib, input)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

TInput Input(Bytes file) {
    TInput input;
    input.File = std::move(file);
    const std::unique_ptr<TGIFImage> image = Load(input.File, 1);
    for (int i = 0; i < image->Frames().ItemCount(); ++i)
        input.Pixels += image->Frames().FrameAt(i)->PixelBytes();
    return input;
}

} // namespace

int main(int argc, char** argv) {
    static const TInput recording = Input(benchsupport::Recording(1920, 1080, 280));
    Register("recording 1920x1080x280", &recording);
    static const TInput film =
        Input(benchsupport::Recording(1920, 1080, 40, benchsupport::PaintFilm));
    Register("film 1920x1080x40", &film);
    const std::filesystem::path corpus =
        std::filesystem::path(GIFIMAGE_CORPUS_DIR) / "wuffs-testdata";
    static const TInput harvesters =
        Input(benchpeer::ReadFileBytes((corpus / "harvesters.gif").string()));
    Register("harvesters.gif", &harvesters);
    static const TInput muybridge =
        Input(benchpeer::ReadFileBytes((corpus / "gifplayer-muybridge.gif").string()));
    Register("gifplayer-muybridge.gif", &muybridge);
    return benchsupport::RunBenchmarks(argc, argv, "pixels");
}
