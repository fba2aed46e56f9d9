// Importing a 2048 x 2048 true-colour picture as a GIF frame of 256 colours with Floyd-Steinberg
// dithering: our whole import (octree palette, dithering, the frame's pixels and colour table)
// against Pillow and ImageMagick, timed in the same run on the same picture. Prints the times,
// the ratios and the PSNR of each result against the original.
//
// Pillow is timed inside Python around its quantize (octree palette) and its remap with
// Floyd-Steinberg, so its start-up and file reading are left out. ImageMagick runs as a process
// that reads a binary PPM and writes one to a pipe; the `copy` run measures that process and its
// files, and the "net" ratio takes it out of ImageMagick's time.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench_pictures.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "host/graphics/bitmap.h"

namespace {

using benchpictures::Picture;
using namespace gifimage;

constexpr int kSide = 2048;

// Quantize, then remap with Floyd-Steinberg: Pillow dithers only when it remaps to a palette.
// Prints the seconds of that work; writes the result for the PSNR.
const char* const kPillowScript = R"(
import sys, time
from PIL import Image
source = Image.open(sys.argv[1]).convert('RGB')
start = time.perf_counter()
palette = source.quantize(256, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
result = source.quantize(palette=palette, dither=Image.Dither.FLOYDSTEINBERG)
print(time.perf_counter() - start)
result.convert('RGB').save(sys.argv[2])
)";

struct Setup {
    Picture Pixels;
    std::unique_ptr<host::TBitmap> Bitmap;
    std::string PpmPath;
    std::string ScriptPath;
    std::string PillowOut;
};

std::unique_ptr<host::TBitmap> BitmapOf(const Picture& picture) {
    auto bitmap = std::make_unique<host::TBitmap>();
    bitmap->SetPixelFormat(host::pf24bit);
    bitmap->SetSize(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        std::copy_n(picture.Row(y), 3 * picture.Width(), bitmap->ScanLine(y));
    return bitmap;
}

std::unique_ptr<TGIFImage> Import(const host::TBitmap& bitmap) {
    auto image = std::make_unique<TGIFImage>();
    image->SetReductionMethod(reduceOptimal);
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
        picture.Bgr[3 * i] = c.Blue;
        picture.Bgr[3 * i + 1] = c.Green;
        picture.Bgr[3 * i + 2] = c.Red;
    }
    return picture;
}

double RunPillow(const Setup& setup) {
    const std::string command = "/usr/bin/python3 '" + setup.ScriptPath + "' '" + setup.PpmPath +
                                "' '" + setup.PillowOut + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    double seconds = -1;
    if (pipe == nullptr || std::fscanf(pipe, "%lf", &seconds) != 1 || pclose(pipe) != 0)
        throw std::runtime_error("failed: " + command);
    return seconds;
}

Picture ReadPpmFile(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        throw std::runtime_error("cannot read " + path);
    Picture picture = benchpictures::ReadPpm(in);
    std::fclose(in);
    return picture;
}

void RegisterAll(Setup& setup) {
    const double pixels = static_cast<double>(setup.Pixels.Pixels());
    const auto rate = [pixels](benchmark::State& state) {
        state.counters["px/s"] = benchmark::Counter(
            pixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    };
    benchmark::RegisterBenchmark("ours/import-floyd-steinberg",
                                 [&setup, rate](benchmark::State& state) {
                                     for (auto _ : state)
                                         benchmark::DoNotOptimize(Import(*setup.Bitmap));
                                     rate(state);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("pillow/quantize-floyd-steinberg",
                                 [&setup, rate](benchmark::State& state) {
                                     for (auto _ : state)
                                         state.SetIterationTime(RunPillow(setup));
                                     rate(state);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3);
    for (const std::string dither : {"FloydSteinberg", ""}) {
        benchmark::RegisterBenchmark(
            ("imagemagick/" + (dither.empty() ? std::string("copy") : dither)).c_str(),
            [&setup, dither, rate](benchmark::State& state) {
                const std::string command =
                    benchpictures::ImageMagickCommand(setup.PpmPath, dither);
                for (auto _ : state)
                    benchmark::DoNotOptimize(benchpictures::RunPeer(command));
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
    const double ours = time("ours/import-floyd-steinberg");
    const double pillow = time("pillow/quantize-floyd-steinberg");
    const double magick = time("imagemagick/FloydSteinberg");
    const double copy = time("imagemagick/copy");
    const auto image = Import(*setup.Bitmap);
    const double ourPsnr = benchpictures::Psnr(setup.Pixels, Shown(*image));
    RunPillow(setup);
    const double pillowPsnr = benchpictures::Psnr(setup.Pixels, ReadPpmFile(setup.PillowOut));
    const double magickPsnr = benchpictures::Psnr(
        setup.Pixels,
        benchpictures::RunPeer(benchpictures::ImageMagickCommand(setup.PpmPath, "FloydSteinberg")));
    std::printf("\n%d x %d to 256 colours, Floyd-Steinberg\n", kSide, kSide);
    std::printf("%-12s %10s %12s %8s\n", "", "ms", "ours faster", "PSNR dB");
    std::printf("%-12s %10.1f %12s %8.2f\n", "ours", ours, "", ourPsnr);
    std::printf("%-12s %10.1f %11.2fx %8.2f\n", "Pillow", pillow, pillow / ours, pillowPsnr);
    std::printf("%-12s %10.1f %11.2fx %8.2f  (net of %0.1f ms for its process and files: %.2fx)\n",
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
                    (folder / "picture.ppm").string(), (folder / "pillow.py").string(),
                    (folder / "pillow.ppm").string()};
        setup.Bitmap = BitmapOf(setup.Pixels);
        benchpictures::WritePpm(setup.Pixels, setup.PpmPath);
        std::FILE* script = std::fopen(setup.ScriptPath.c_str(), "w");
        std::fputs(kPillowScript, script);
        std::fclose(script);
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
