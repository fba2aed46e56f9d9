// How the optimiser's cost grows with the length of a file: each case optimises a file of N
// and of 4N frames or extensions (loaded beforehand; the copy each run starts from is made
// outside the timing), and the table at the end gives the time for 4N against N. Work that
// grows linearly shows a ratio near 4; a pass that looks at every frame for every frame
// shows 16. There is no peer: what is timed is our own growth.
//
//   build/bench/optimize_growth_bench --benchmark_repetitions=3

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gif/model/facade/image.h"
#include "gif/model/optimizing/animation_colors.h"
#include "gif/model/optimizing/optimization_levels.h"
#include "host/core/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    out.insert(out.end(), bytes);
}

Bytes Header() {
    // GIF89a, a 1 x 1 screen with a four-colour global table, and an endless loop.
    Bytes out = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x81, 0, 0};
    for (std::uint8_t c : {0, 85, 170, 255})
        Append(out, {c, c, c});
    Append(out,
           {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
    return out;
}

// A graphic control (delay 10, keep) and a 1 x 1 image of colour c: code size 2, clear, c, end.
void AppendFrame(Bytes& out, std::uint8_t c) {
    Append(out, {0x21, 0xF9, 4, 0x04, 10, 0, 0, 0});
    Append(out, {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, static_cast<std::uint8_t>(0x04 | c << 3),
                 0x05, 0});
}

// count frames of colours 1, 2, 3, 1, ...: nothing repeats the frame before.
Bytes ChangingFrames(std::int64_t count) {
    Bytes out = Header();
    for (std::int64_t i = 0; i < count; ++i)
        AppendFrame(out, static_cast<std::uint8_t>(1 + i % 3));
    out.push_back(0x3B);
    return out;
}

// count frames of one colour: each repeats the one before, is merged away and deleted.
Bytes EqualFrames(std::int64_t count) {
    Bytes out = Header();
    for (std::int64_t i = 0; i < count; ++i)
        AppendFrame(out, 1);
    out.push_back(0x3B);
    return out;
}

// count application extensions of another program before two frames: all go at -O1.
Bytes ManyExtensions(std::int64_t count) {
    Bytes out = Header();
    for (std::int64_t i = 0; i < count; ++i)
        Append(out,
               {0x21, 0xFF, 11, 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', '1', '.', '0', 1, 0, 0});
    AppendFrame(out, 1);
    AppendFrame(out, 2);
    out.push_back(0x3B);
    return out;
}

const gifimage::TGIFImage& Loaded(Bytes (*make)(std::int64_t), std::int64_t count) {
    static std::map<std::pair<Bytes (*)(std::int64_t), std::int64_t>, gifimage::TGIFImage> images;
    auto [at, fresh] = images.try_emplace({make, count});
    if (fresh) {
        const Bytes bytes = make(count);
        host::TMemoryStream stream;
        stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        at->second.LoadFromStream(stream);
    }
    return at->second;
}

void Optimize(benchmark::State& state, Bytes (*make)(std::int64_t), int level, int colors) {
    const gifimage::TGIFImage& source = Loaded(make, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        gifimage::TGIFImage image;
        image.Assign(&source);
        state.ResumeTiming();
        if (colors > 0)
            gifimage::ReduceAnimationColors(image, colors, gifimage::ditherFloydSteinberg, true);
        gifimage::OptimizeAtLevel(image, level);
        benchmark::DoNotOptimize(image.Frames().ItemCount());
    }
}

void BM_O2ChangingFrames(benchmark::State& state) {
    Optimize(state, ChangingFrames, 2, 0);
}
void BM_O2EqualFrames(benchmark::State& state) {
    Optimize(state, EqualFrames, 2, 0);
}
void BM_O3EqualFrames(benchmark::State& state) {
    Optimize(state, EqualFrames, 3, 0);
}
void BM_Colors256EqualFrames(benchmark::State& state) {
    Optimize(state, EqualFrames, 2, 256);
}
void BM_O1Extensions(benchmark::State& state) {
    Optimize(state, ManyExtensions, 1, 0);
}

void Frames(benchmark::internal::Benchmark* bench) {
    bench->Arg(10'000)->Arg(40'000)->Unit(benchmark::kMillisecond);
}
void Extensions(benchmark::internal::Benchmark* bench) {
    bench->Arg(75'000)->Arg(300'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_O2ChangingFrames)->Apply(Frames);
BENCHMARK(BM_O2EqualFrames)->Apply(Frames);
BENCHMARK(BM_O3EqualFrames)->Apply(Frames);
BENCHMARK(BM_Colors256EqualFrames)->Apply(Frames);
BENCHMARK(BM_O1Extensions)->Apply(Extensions);

// Keeps the median (or the only) real time of each case, and prints the ratios once all ran.
class TGrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median)
                Times_[run.run_name.function_name][std::stoll(run.run_name.args)] =
                    run.GetAdjustedRealTime();
        }
    }

    void PrintRatios() const {
        std::printf("\n%-26s %10s %10s %12s %12s %7s\n", "case", "N", "4N", "ms at N", "ms at 4N",
                    "ratio");
        for (const auto& [name, times] : Times_) {
            if (times.size() != 2)
                continue;
            const auto& [n, small] = *times.begin();
            const auto& [n4, large] = *times.rbegin();
            std::printf("%-26s %10lld %10lld %12.1f %12.1f %7.2f\n", name.c_str(),
                        static_cast<long long>(n), static_cast<long long>(n4), small, large,
                        large / small);
        }
    }

private:
    std::map<std::string, std::map<long long, double>> Times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TGrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
