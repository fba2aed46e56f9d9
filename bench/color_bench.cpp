// Quantizing and dithering true-colour pictures to 256 colours: our octree quantizer and each
// dither engine against ImageMagick's `convert -dither X -colors 256`, timed in the same run on
// the same pictures. Prints pixels per second, the ratio, and the PSNR of both results against
// the original.
//
// Ours works on decoded pixels in memory; ImageMagick runs as a process that reads a binary PPM
// and writes one to a pipe. The `copy` run (`convert in.ppm ppm:-`) measures that process and
// file overhead, and the "net" ratio takes it out of ImageMagick's time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_pictures.h"
#include "gif/color/diffusion_kernels.h"
#include "gif/color/dither_engine.h"
#include "gif/color/fast_color_lookup.h"
#include "gif/color/floyd_steinberg_ditherer.h"
#include "gif/color/quantized_palette.h"
#include "host/graphics/palette.h"

namespace {

using benchpictures::Picture;
using namespace gifimage;

struct Engine {
    std::string Name;
    std::function<std::unique_ptr<TDitherEngine>(int, TColorLookup&)> Create;
    std::string PeerDither; // the ImageMagick run it is compared with
};

template <class T> std::unique_ptr<TDitherEngine> Make(int width, TColorLookup& lookup) {
    return std::make_unique<T>(width, lookup);
}

const std::vector<Engine>& Engines() {
    static const std::vector<Engine> engines = {
        {"none", Make<TDitherEngine>, "None"},
        {"floyd-steinberg", Make<TFloydSteinbergDitherer>, "FloydSteinberg"},
        {"stucki", Make<TStuckiDitherer>, "FloydSteinberg"},
        {"sierra", Make<TSierraDitherer>, "FloydSteinberg"},
        {"jarvis-judice-ninke", Make<TJaJuNiDitherer>, "FloydSteinberg"},
        {"stevenson-arce", Make<TSteveArcheDitherer>, "FloydSteinberg"},
        {"burkes", Make<TBurkesDitherer>, "FloydSteinberg"},
    };
    return engines;
}

struct BenchPicture {
    std::string Name;
    Picture Pixels;
    std::string PpmPath; // the same picture for ImageMagick
};

// The whole reduction: palette by the octree quantizer, then every row through the engine.
// Returns the palette's colours of the indices, as a picture.
Picture Reduce(Picture& picture, const Engine& engine, std::vector<std::uint8_t>& indices) {
    const host::gdi::HPALETTE palette = QuantizedPalette(picture, 256, 8, false);
    TFastColorLookup lookup(palette);
    const auto ditherer = engine.Create(picture.Width(), lookup);
    const auto width = static_cast<std::size_t>(picture.Width());
    for (int y = 0; y < picture.Height(); ++y)
        ditherer->MapRow(picture.ScanRow(y), indices.data() + width * static_cast<std::size_t>(y));
    host::gdi::PALETTEENTRY entries[256] = {};
    host::gdi::GetPaletteEntries(palette, 0, 256, entries);
    host::gdi::DeleteObject(palette);
    Picture result(picture.Width(), picture.Height());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const auto& e = entries[indices[i]];
        result.Bgr[3 * i] = e.peBlue;
        result.Bgr[3 * i + 1] = e.peGreen;
        result.Bgr[3 * i + 2] = e.peRed;
    }
    return result;
}

std::string PeerCommand(const BenchPicture& picture, const std::string& dither) {
    return benchpictures::ImageMagickCommand(picture.PpmPath, dither);
}

using benchpictures::Psnr;
using benchpictures::RunPeer;

// Keeps the real time per iteration of every run, by name.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                SecondsPerRun[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3; // ms
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> SecondsPerRun;
};

std::vector<BenchPicture> LoadPictures(const std::string& folder) {
    std::vector<BenchPicture> pictures;
    const std::string corpus = std::string(GIFIMAGE_CORPUS_DIR) + "/wuffs-testdata/bitmaps/";
    for (const char* name : {"hippopotamus", "hat", "bricks-color", "hibiscus.regular"})
        pictures.push_back({name, benchpictures::ReadBmp(corpus + name + ".bmp"), ""});
    pictures.push_back({"synthetic-2048", benchpictures::SyntheticPicture(2048, 2048), ""});
    for (auto& picture : pictures) {
        picture.PpmPath = folder + "/" + picture.Name + ".ppm";
        benchpictures::WritePpm(picture.Pixels, picture.PpmPath);
    }
    return pictures;
}

void RegisterAll(std::vector<BenchPicture>& pictures) {
    for (auto& picture : pictures) {
        const auto pixels = static_cast<double>(picture.Pixels.Pixels());
        benchmark::RegisterBenchmark(
            ("ours/" + picture.Name + "/quantize-only").c_str(),
            [&picture, pixels](benchmark::State& state) {
                for (auto _ : state)
                    host::gdi::DeleteObject(QuantizedPalette(picture.Pixels, 256, 8, false));
                state.counters["px/s"] = benchmark::Counter(
                    pixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
            })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (const Engine& engine : Engines()) {
            benchmark::RegisterBenchmark(
                ("ours/" + picture.Name + "/" + engine.Name).c_str(),
                [&picture, &engine, pixels](benchmark::State& state) {
                    std::vector<std::uint8_t> indices(picture.Pixels.Bgr.size() / 3);
                    for (auto _ : state)
                        benchmark::DoNotOptimize(Reduce(picture.Pixels, engine, indices));
                    state.counters["px/s"] =
                        benchmark::Counter(pixels * static_cast<double>(state.iterations()),
                                           benchmark::Counter::kIsRate);
                })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        for (const std::string peer : {"FloydSteinberg", "None", ""}) {
            benchmark::RegisterBenchmark(
                ("imagemagick/" + picture.Name + "/" + (peer.empty() ? "copy" : peer)).c_str(),
                [&picture, peer, pixels](benchmark::State& state) {
                    const std::string command = PeerCommand(picture, peer);
                    for (auto _ : state)
                        benchmark::DoNotOptimize(RunPeer(command));
                    state.counters["px/s"] =
                        benchmark::Counter(pixels * static_cast<double>(state.iterations()),
                                           benchmark::Counter::kIsRate);
                })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

void PrintSummary(std::vector<BenchPicture>& pictures, const Collector& collector) {
    const auto& times = collector.SecondsPerRun;
    std::printf("\n%-18s %-20s %10s %10s %7s %7s %9s %9s\n", "picture", "engine", "ours Mpx/s",
                "IM Mpx/s", "ratio", "net", "PSNR ours", "PSNR IM");
    for (auto& picture : pictures) {
        const double pixels = static_cast<double>(picture.Pixels.Pixels());
        std::map<std::string, double> peerPsnr;
        for (const std::string peer : {"FloydSteinberg", "None"})
            peerPsnr[peer] = Psnr(picture.Pixels, RunPeer(PeerCommand(picture, peer)));
        const std::string prefix = "imagemagick/" + picture.Name + "/";
        const auto find = [&times](const std::string& name) {
            const auto it = times.find(name);
            return it == times.end() ? NAN : it->second;
        };
        const double copy = find(prefix + "copy");
        std::vector<std::uint8_t> indices(picture.Pixels.Bgr.size() / 3);
        for (const Engine& engine : Engines()) {
            const double ours = find("ours/" + picture.Name + "/" + engine.Name);
            const double peer = find(prefix + engine.PeerDither);
            const double ourPsnr = Psnr(picture.Pixels, Reduce(picture.Pixels, engine, indices));
            std::printf("%-18s %-20s %10.1f %10.2f %6.1fx %6.1fx %9.2f %9.2f (%s)\n",
                        picture.Name.c_str(), engine.Name.c_str(), pixels / ours / 1e6,
                        pixels / peer / 1e6, peer / ours, (peer - copy) / ours, ourPsnr,
                        peerPsnr[engine.PeerDither], engine.PeerDither.c_str());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("color_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    int status = 0;
    try {
        auto pictures = LoadPictures(folder.string());
        RegisterAll(pictures);
        Collector collector;
        benchmark::RunSpecifiedBenchmarks(&collector);
        PrintSummary(pictures, collector);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "color_bench: %s\n", e.what());
        status = 1;
    }
    std::filesystem::remove_all(folder);
    benchmark::Shutdown();
    return status;
}
