// Importing a 2048 x 2048 true-colour picture as a GIF frame of 256 colours with Floyd-Steinberg
// dithering: our whole import (octree or refined palette, dithering, the frame's pixels and
// colour table) against Pillow and ImageMagick, timed in the same run on the same picture.
// Prints the times, their ratios to our octree import, and the PSNR of each result against the
// original.
//
// Pillow's fast octree with Floyd-Steinberg is timed inside Python by color_peers.py (the best of
// a few runs), so its start-up and file reading are left out. ImageMagick runs as a process
// that reads a binary PPM and writes one to a pipe; the `copy` run measures that process and its
// files, and the "net" ratio takes it out of ImageMagick's time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench_pictures.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/graphics/bitmap.h"

namespace {

using benchpictures::BitmapOf;
using benchpictures::Picture;
using namespace gifimage;

constexpr int kSide = 2048;

struct Setup {
    Picture Pixels;
    std::unique_ptr<host::TBitmap> Bitmap;
    std::string PpmPath;
};

// Our two optimal methods: the octree palette, and the refined one.
const std::pair<const char*, TReductionMethod> kMethods[] = {{"octree", reduceOptimal},
                                                             {"refined", reduceRefined}};

std::unique_ptr<TGIFImage> Import(const host::TBitmap& bitmap, TReductionMethod method) {
    auto image = std::make_unique<TGIFImage>();
    image->SetReductionMethod(method);
    image->SetDitherMethod(ditherFloydSteinberg);
    image->Assign(&bitmap);
    return image;
}

// The colours the frame shows.
Picture Shown(TGIFImage& image) {
    TGIFSubImage& frame = *image.Frames().FrameAt(0);
    Picture picture(frame.FrameWidth(), frame.FrameHeight());
    const TGIFColor* colors = frame.LocalColorMap().Entries();
    for (std::int64_t i = 0; i < frame.PixelBytes(); ++i) {
        const TGIFColor c = colors[frame.Pixels()[i]];
        picture.SetPixel(static_cast<std::size_t>(i), c.Red, c.Green, c.Blue);
    }
    return picture;
}

struct PillowScore {
    double Milliseconds = NAN;
    double Psnr = NAN;
};

// color_peers.py's line "fast-octree floyd-steinberg 256 <seconds> <psnr>".
PillowScore RunPillow(const Setup& setup) {
    const std::string command =
        "/usr/bin/python3 '" GIFIMAGE_BENCH_DIR "/color_peers.py' '" + setup.PpmPath + "' 256";
    std::FILE* pipe = benchpictures::OpenPipe(command);
    PillowScore score;
    char method[64], dither[64];
    int colors = 0;
    double seconds = 0, psnr = 0;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr)
        if (std::sscanf(line, "%63s %63s %d %lf %lf", method, dither, &colors, &seconds, &psnr) ==
                5 &&
            std::string(method) == "fast-octree" && std::string(dither) == "floyd-steinberg")
            score = {seconds * 1e3, psnr};
    benchpictures::ClosePipe(pipe, command);
    return score;
}

void RegisterAll(Setup& setup) {
    const double pixels = static_cast<double>(setup.Pixels.Pixels());
    const auto rate = [pixels](benchmark::State& state) {
        state.counters["px/s"] = benchmark::Counter(
            pixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    };
    for (const auto& [name, method] : kMethods)
        benchmark::RegisterBenchmark((std::string("ours/") + name).c_str(),
                                     [&setup, method, rate](benchmark::State& state) {
                                         for (auto _ : state)
                                             benchmark::DoNotOptimize(
                                                 Import(*setup.Bitmap, method));
                                         rate(state);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    for (const std::string dither : {"FloydSteinberg", ""}) {
        benchmark::RegisterBenchmark(
            ("imagemagick/" + (dither.empty() ? std::string("copy") : dither)).c_str(),
            [&setup, dither, rate](benchmark::State& state) {
                const std::string command =
                    benchpictures::ImageMagickCommand(setup.PpmPath, dither, 256);
                for (auto _ : state)
                    benchmark::DoNotOptimize(benchpictures::RunImageMagick(command));
                rate(state);
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(2);
    }
}

// Keeps the time per iteration (milliseconds) of every run by name; the last repetition's
// median wins when repetitions are asked for.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred &&
                (run.run_type == Run::RT_Iteration || run.aggregate_name == "median"))
                Times[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Times;
};

void PrintSummary(Setup& setup, const Collector& collector) {
    const auto time = [&collector](const std::string& name) {
        const auto it = collector.Times.find(name);
        return it == collector.Times.end() ? NAN : it->second;
    };
    const double ours = time("ours/octree");
    const double magick = time("imagemagick/FloydSteinberg");
    const double copy = time("imagemagick/copy");
    const PillowScore pillow = RunPillow(setup);
    const double magickPsnr = benchpictures::Psnr(
        setup.Pixels, benchpictures::RunImageMagick(
                          benchpictures::ImageMagickCommand(setup.PpmPath, "FloydSteinberg", 256)));
    std::printf("\n%d x %d to 256 colours, Floyd-Steinberg\n", kSide, kSide);
    std::printf("%-14s %10s %12s %8s\n", "", "ms", "vs octree", "PSNR dB");
    for (const auto& [name, method] : kMethods) {
        const double ms = time(std::string("ours/") + name);
        const auto image = Import(*setup.Bitmap, method);
        std::printf("%-14s %10.1f %11.2fx %8.2f\n", (std::string("ours ") + name).c_str(), ms,
                    ms / ours, benchpictures::Psnr(setup.Pixels, Shown(*image)));
    }
    std::printf("%-14s %10.1f %11.2fx %8.2f\n", "Pillow octree", pillow.Milliseconds,
                pillow.Milliseconds / ours, pillow.Psnr);
    std::printf("%-14s %10.1f %11.2fx %8.2f  (net of %0.1f ms for its process and files: %.2fx)\n",
                "ImageMagick", magick, magick / ours, magickPsnr, copy, (magick - copy) / ours);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("import_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    int status = 0;
    try {
        Setup setup{benchpictures::SyntheticPicture(kSide, kSide), nullptr,
                    (folder / "picture.ppm").string()};
        setup.Bitmap = BitmapOf(setup.Pixels);
        benchpictures::WritePpm(setup.Pixels, setup.PpmPath);
        RegisterAll(setup);
        Collector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        PrintSummary(setup, collector);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "import_bench: %s\n", e.what());
        status = 1;
    }
    std::filesystem::remove_all(folder);
    benchmark::Shutdown();
    return status;
}
