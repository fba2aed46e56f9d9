// Long lists: files of 10,000, 100,000 and 1,000,000 extensions before one image, and of as
// many frames, loaded and freed (against giflib's DGifSlurp and close of the same bytes), and
// those frames saved again. Each case reports its time per item: a flat column, and the
// fitted complexity of O(N), show the work to be linear in the length of the list.
//
//   build/bench/long_lists_bench --benchmark_repetitions=3 --benchmark_enable_random_interleaving

#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <vector>

#include "bench/giflib_peer.h"
#include "gif/model/facade/image.h"
#include "host/core/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    out.insert(out.end(), bytes);
}

Bytes Header() {
    // GIF89a, a 1 x 1 screen with a two-colour global table.
    return {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
}

// One 1 x 1 image of colour 0: descriptor, code size 2, clear, 0, end.
void AppendImage(Bytes& out) {
    Append(out, {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0});
}

// count one-byte comments, then one image.
Bytes ManyExtensions(std::int64_t count) {
    Bytes out = Header();
    for (std::int64_t i = 0; i < count; ++i)
        Append(out, {0x21, 0xFE, 1, 'x', 0});
    AppendImage(out);
    out.push_back(0x3B);
    return out;
}

// count frames, each a graphic control extension and an image.
Bytes ManyFrames(std::int64_t count) {
    Bytes out = Header();
    for (std::int64_t i = 0; i < count; ++i) {
        Append(out, {0x21, 0xF9, 4, 0x04, 10, 0, 0, 0});
        AppendImage(out);
    }
    out.push_back(0x3B);
    return out;
}

const Bytes& Input(Bytes (*make)(std::int64_t), std::int64_t count) {
    static std::map<std::pair<Bytes (*)(std::int64_t), std::int64_t>, Bytes> inputs;
    auto& bytes = inputs[{make, count}];
    if (bytes.empty())
        bytes = make(count);
    return bytes;
}

void LoadAndFreeOurs(benchmark::State& state, Bytes (*make)(std::int64_t)) {
    host::TMemoryStream stream;
    const Bytes& bytes = Input(make, state.range(0));
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    for (auto _ : state) {
        gifimage::TGIFImage image;
        stream.SetPosition(0);
        image.LoadFromStream(stream);
        benchmark::DoNotOptimize(image.Frames().ItemCount());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void LoadAndFreeGiflib(benchmark::State& state, Bytes (*make)(std::int64_t)) {
    const Bytes& bytes = Input(make, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(benchpeer::SlurpGif(bytes));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ExtensionsOurs(benchmark::State& state) {
    LoadAndFreeOurs(state, ManyExtensions);
}
void BM_ExtensionsGiflib(benchmark::State& state) {
    LoadAndFreeGiflib(state, ManyExtensions);
}
void BM_FramesOurs(benchmark::State& state) {
    LoadAndFreeOurs(state, ManyFrames);
}
void BM_FramesGiflib(benchmark::State& state) {
    LoadAndFreeGiflib(state, ManyFrames);
}

// Saving is ours alone: what is timed is that each frame costs the same, however many there
// are.
void BM_SaveFramesOurs(benchmark::State& state) {
    const Bytes& bytes = Input(ManyFrames, state.range(0));
    host::TMemoryStream input;
    input.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    input.SetPosition(0);
    gifimage::TGIFImage image;
    image.LoadFromStream(input);
    for (auto _ : state) {
        host::TMemoryStream output;
        image.SaveToStream(output);
        benchmark::DoNotOptimize(output.Size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Lengths(benchmark::internal::Benchmark* bench) {
    bench->RangeMultiplier(10)->Range(10'000, 1'000'000)->Complexity(benchmark::oN);
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ExtensionsOurs)->Apply(Lengths);
BENCHMARK(BM_ExtensionsGiflib)->Apply(Lengths);
BENCHMARK(BM_FramesOurs)->Apply(Lengths);
BENCHMARK(BM_FramesGiflib)->Apply(Lengths);
BENCHMARK(BM_SaveFramesOurs)->Apply(Lengths);

} // namespace

BENCHMARK_MAIN();
