// A large file loaded after small ones, in one process: each iteration of "after small files"
// first loads the 300 small animations (not timed), then the large file; "alone" loads only the
// large file. Both time only the large file. The large file is 380 frames of 472 x 298, 53 MB of
// frame storage freed and taken again on every load; giflib does the same work beside us. Compare
// the rows: the same rate in both means the small files cost the large one nothing.
//
//   taskset -c 2 build/bench/heap_bench

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/giflib_peer.h"
#include "bench/small_animations.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "gif/platform/library_startup.h"
#include "host/core/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Files = std::vector<Bytes>;

const char* const kLargeFile = GIFIMAGE_CORPUS_DIR "/wuffs-testdata/gifplayer-muybridge.gif";

std::int64_t LoadWithOurs(const Bytes& bytes) {
    host::TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    gifimage::TGIFImage image;
    image.LoadFromStream(stream);
    std::int64_t pixels = 0;
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        pixels += image.Frames().FrameAt(i)->PixelBytes();
    return pixels;
}

std::int64_t LoadWithGiflib(const Bytes& bytes) {
    const benchpeer::TSlurpedGif gif = benchpeer::SlurpGif(bytes);
    std::int64_t pixels = 0;
    for (int i = 0; gif && i < gif->ImageCount; ++i)
        pixels += std::int64_t{gif->SavedImages[i].ImageDesc.Width} *
                  gif->SavedImages[i].ImageDesc.Height;
    return pixels;
}

struct TInput {
    Bytes Large;
    Files Small;
};

template <std::int64_t (*Load)(const Bytes&)>
void BM_Large(benchmark::State& state, const TInput* input, bool afterSmall) {
    std::int64_t pixels = 0;
    for (auto _ : state) {
        if (afterSmall) {
            state.PauseTiming();
            for (const Bytes& bytes : input->Small)
                benchmark::DoNotOptimize(Load(bytes));
            state.ResumeTiming();
        }
        pixels = Load(input->Large);
        benchmark::DoNotOptimize(pixels);
    }
    state.counters["rate"] = benchsupport::Rate(static_cast<double>(pixels));
}

} // namespace

int main(int argc, char** argv) {
    const gifimage::TGIFImageLibrary library;
    static const TInput input{benchpeer::ReadFileBytes(kLargeFile),
                              benchsupport::SmallAnimations()};
    for (const bool afterSmall : {true, false}) {
        const std::string item = afterSmall ? "large after small files" : "large alone";
        benchmark::RegisterBenchmark((item + "/" + benchsupport::kOurs).c_str(),
                                     BM_Large<LoadWithOurs>, &input, afterSmall);
        benchmark::RegisterBenchmark((item + "/giflib").c_str(), BM_Large<LoadWithGiflib>, &input,
                                     afterSmall);
    }
    return benchsupport::RunBenchmarks(argc, argv, "pixels");
}
