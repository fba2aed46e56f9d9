// Colour reduction against Pillow and ImageMagick in the same run: every corpus bitmap and a
// 2048 x 2048 photo-like picture, reduced to 256, 16 and 2 colours, without dithering and with
// Floyd-Steinberg. For each run it prints the speed (million pixels per second, palette and
// mapping together) and the PSNR against the original:
//
// - ours: the octree palette (the `reduceOptimal` method) mapped through TFastColorLookup, and
//   the refined palette (refined_palette.h) mapped through TNearestColorLookup;
// - Pillow: its fast octree (the speed to beat) and the best PSNR of all its quantizers,
//   timed inside Python by color_peers.py, so that starting Python does not count;
// - ImageMagick: `convert -dither X -colors N`, timed as a process; the time of a plain copy
//   (`convert in.ppm ppm:-`) is taken off, leaving what the reduction itself costs.
//
// Then the palettes alone, and each dither engine alone at 256 colours on the large picture,
// the palette given.
// Every time is the best of a few runs. Run: build/bench/color_bench [engines]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_pictures.h"
#include "gif/color/diffusion_kernels.h"
#include "gif/color/dither_engine.h"
#include "gif/color/fast_color_lookup.h"
#include "gif/color/floyd_steinberg_ditherer.h"
#include "gif/color/nearest_color_lookup.h"
#include "gif/color/quantized_palette.h"
#include "gif/color/refined_palette.h"
#include "host/graphics/palette.h"

namespace {

using benchpictures::ClosePipe;
using benchpictures::OpenPipe;
using benchpictures::Picture;
using benchpictures::Psnr;
using benchpictures::RunImageMagick;
using namespace gifimage;

const int kColorCounts[] = {256, 16, 2};

struct BenchPicture {
    std::string Name;
    Picture Pixels;
    std::string PpmPath; // the same picture for the peers
};

std::vector<BenchPicture> LoadPictures(const std::filesystem::path& folder) {
    std::vector<BenchPicture> pictures;
    const std::filesystem::path corpus =
        std::filesystem::path(GIFIMAGE_CORPUS_DIR) / "wuffs-testdata" / "bitmaps";
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
        if (entry.path().extension() == ".bmp")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        pictures.push_back({file.stem().string(), benchpictures::ReadBmp(file.string()), ""});
    pictures.push_back({"synthetic-2048", benchpictures::SyntheticPicture(2048, 2048), ""});
    for (auto& picture : pictures) {
        picture.PpmPath = (folder / (picture.Name + ".ppm")).string();
        benchpictures::WritePpm(picture.Pixels, picture.PpmPath);
    }
    return pictures;
}

// The best of up to five runs, fewer once they have taken half a second.
double BestSeconds(const std::function<void()>& run) {
    double best = INFINITY, spent = 0;
    for (int i = 0; i < 5 && spent < 0.5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, seconds);
        spent += seconds;
    }
    return best;
}

using PaletteMaker = std::function<host::gdi::HPALETTE(Picture&, int colors)>;
using LookupMaker = std::function<std::unique_ptr<TColorLookup>(host::gdi::HPALETTE)>;

// A reduction method of ours: how it makes the palette, and the lookup it maps through.
struct Method {
    PaletteMaker Palette;
    LookupMaker Lookup;
};
using EngineMaker = std::function<std::unique_ptr<TDitherEngine>(int, TColorLookup&)>;

template <class T> std::unique_ptr<TDitherEngine> Make(int width, TColorLookup& lookup) {
    return std::make_unique<T>(width, lookup);
}

// Every row of the picture through the engine, into indices.
void MapPicture(Picture& picture, TColorLookup& lookup, const EngineMaker& engine,
                std::vector<std::uint8_t>& indices) {
    const auto ditherer = engine(picture.Width(), lookup);
    const auto width = static_cast<std::size_t>(picture.Width());
    for (int y = 0; y < picture.Height(); ++y)
        ditherer->MapRow(picture.ScanRow(y), indices.data() + width * static_cast<std::size_t>(y));
}

// The whole reduction as a program runs it: the palette, then the mapping into indices.
// Returns the palette, which the caller deletes.
host::gdi::HPALETTE Reduce(Picture& picture, const Method& method, int colors,
                           const EngineMaker& engine, std::vector<std::uint8_t>& indices) {
    const host::gdi::HPALETTE palette = method.Palette(picture, colors);
    MapPicture(picture, *method.Lookup(palette), engine, indices);
    return palette;
}

// The palette's colours of the indices, as a picture.
Picture Render(const Picture& picture, const std::vector<std::uint8_t>& indices,
               host::gdi::HPALETTE palette) {
    host::gdi::PALETTEENTRY entries[256] = {};
    host::gdi::GetPaletteEntries(palette, 0, 256, entries);
    Picture result(picture.Width(), picture.Height());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const auto& e = entries[indices[i]];
        result.SetPixel(i, e.peRed, e.peGreen, e.peBlue);
    }
    return result;
}

struct Score {
    double Seconds = NAN;
    double Psnr = NAN;
    std::string Method; // which peer method gave the best PSNR
};

std::string ImageMagickCommand(const BenchPicture& picture, const std::string& dither, int colors) {
    return benchpictures::ImageMagickCommand(picture.PpmPath, dither, colors);
}

// Pillow's lines "<method> <dither> <colours> <seconds> <psnr>", keyed by dither and colours.
struct PillowResults {
    std::map<std::string, Score> FastOctree, Best;
};

std::string Key(const std::string& dither, int colors) {
    return dither + "/" + std::to_string(colors);
}

PillowResults RunPillow(const BenchPicture& picture) {
    std::string command =
        "/usr/bin/python3 '" GIFIMAGE_BENCH_DIR "/color_peers.py' '" + picture.PpmPath + "'";
    for (int colors : kColorCounts)
        command += " " + std::to_string(colors);
    std::FILE* pipe = OpenPipe(command);
    PillowResults results;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream in(line);
        std::string method, dither;
        int colors = 0;
        Score score;
        if (!(in >> method >> dither >> colors >> score.Seconds >> score.Psnr))
            continue;
        score.Method = method;
        const std::string key = Key(dither, colors);
        if (method == "fast-octree")
            results.FastOctree[key] = score;
        auto& best = results.Best[key];
        if (!(best.Psnr >= score.Psnr))
            best = score;
    }
    ClosePipe(pipe, command);
    return results;
}

struct Dither {
    std::string Name;
    EngineMaker Engine;
    std::string ImageMagick;
};

const Dither kDithers[] = {
    {"none", Make<TDitherEngine>, "None"},
    {"floyd-steinberg", Make<TFloydSteinbergDitherer>, "FloydSteinberg"},
};

template <class T> std::unique_ptr<TColorLookup> MakeLookup(host::gdi::HPALETTE palette) {
    return std::make_unique<T>(palette);
}

const Method kOctree = {
    [](Picture& picture, int colors) { return QuantizedPalette(picture, colors, 8, false); },
    MakeLookup<TFastColorLookup>};
const Method kRefined = {
    [](Picture& picture, int colors) { return RefinedPalette(picture, colors); },
    MakeLookup<TNearestColorLookup>};

Score Ours(Picture& picture, const Method& palette, int colors, const Dither& dither) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(picture.Pixels()));
    Score score;
    score.Seconds = BestSeconds(
        [&] { host::gdi::DeleteObject(Reduce(picture, palette, colors, dither.Engine, indices)); });
    const host::gdi::HPALETTE reduced = Reduce(picture, palette, colors, dither.Engine, indices);
    score.Psnr = Psnr(picture, Render(picture, indices, reduced));
    host::gdi::DeleteObject(reduced);
    return score;
}

void PrintComparison(std::vector<BenchPicture>& pictures) {
    std::printf("%-18s %6s %-15s | %-13s %-13s | %-13s %-25s | %-13s\n", "picture", "colors",
                "dither", "ours octree", "ours refined", "Pillow octree", "Pillow best",
                "ImageMagick");
    std::printf("%-18s %6s %-15s | %-13s %-13s | %-13s %-25s | %-13s\n", "", "", "", "Mpx/s   PSNR",
                "Mpx/s   PSNR", "Mpx/s   PSNR", "Mpx/s   PSNR  method", "Mpx/s   PSNR");
    for (auto& picture : pictures) {
        const double megapixels = static_cast<double>(picture.Pixels.Pixels()) / 1e6;
        const auto pillow = RunPillow(picture);
        const std::string copyCommand = ImageMagickCommand(picture, "", 0);
        const double copySeconds = BestSeconds([&] { RunImageMagick(copyCommand); });
        for (int colors : kColorCounts) {
            for (const Dither& dither : kDithers) {
                const Score octree = Ours(picture.Pixels, kOctree, colors, dither);
                const Score refined = Ours(picture.Pixels, kRefined, colors, dither);
                const std::string command = ImageMagickCommand(picture, dither.ImageMagick, colors);
                Score magick;
                // On tiny pictures the reduction drowns in the process's own time: no figure.
                magick.Seconds = BestSeconds([&] { RunImageMagick(command); }) - copySeconds;
                if (magick.Seconds <= 0)
                    magick.Seconds = NAN;
                magick.Psnr = Psnr(picture.Pixels, RunImageMagick(command));
                const std::string key = Key(dither.Name, colors);
                const Score fast =
                    pillow.FastOctree.count(key) ? pillow.FastOctree.at(key) : Score{};
                const Score best = pillow.Best.count(key) ? pillow.Best.at(key) : Score{};
                std::printf("%-18s %6d %-15s | %6.1f %6.2f %6.1f %6.2f | %6.1f %6.2f %6.1f %6.2f "
                            "%-11s | %6.1f %6.2f\n",
                            picture.Name.c_str(), colors, dither.Name.c_str(),
                            megapixels / octree.Seconds, octree.Psnr, megapixels / refined.Seconds,
                            refined.Psnr, megapixels / fast.Seconds, fast.Psnr,
                            megapixels / best.Seconds, best.Psnr, best.Method.c_str(),
                            megapixels / magick.Seconds, magick.Psnr);
                std::fflush(stdout);
            }
        }
    }
}

// The engines alone, the palette and the lookup's cache already made: what a pixel costs.
void PrintEngines(BenchPicture& picture) {
    const struct {
        const char* Name;
        EngineMaker Engine;
    } engines[] = {
        {"none", Make<TDitherEngine>},
        {"floyd-steinberg", Make<TFloydSteinbergDitherer>},
        {"stucki", Make<TStuckiDitherer>},
        {"sierra", Make<TSierraDitherer>},
        {"jarvis-judice-ninke", Make<TJaJuNiDitherer>},
        {"stevenson-arce", Make<TSteveArcheDitherer>},
        {"burkes", Make<TBurkesDitherer>},
    };
    const double megapixels = static_cast<double>(picture.Pixels.Pixels()) / 1e6;
    std::printf("\npalettes alone, 256 colours, %s:\n", picture.Name.c_str());
    for (const auto& [name, maker] :
         {std::pair{"octree", kOctree}, std::pair{"refined", kRefined}}) {
        const double seconds =
            BestSeconds([&] { host::gdi::DeleteObject(maker.Palette(picture.Pixels, 256)); });
        std::printf("  %-20s %7.1f Mpx/s\n", name, megapixels / seconds);
    }
    const host::gdi::HPALETTE palette = QuantizedPalette(picture.Pixels, 256, 8, false);
    TFastColorLookup lookup(palette);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(picture.Pixels.Pixels()));
    std::printf("\nengines alone, 256 colours, %s:\n", picture.Name.c_str());
    for (const auto& engine : engines) {
        MapPicture(picture.Pixels, lookup, engine.Engine, indices); // fills the lookup's cache
        const double seconds =
            BestSeconds([&] { MapPicture(picture.Pixels, lookup, engine.Engine, indices); });
        std::printf("  %-20s %7.1f Mpx/s\n", engine.Name, megapixels / seconds);
    }
    host::gdi::DeleteObject(palette);
}

} // namespace

// With the argument "engines" only the palettes and engines alone run.
int main(int argc, char** argv) {
    const bool enginesOnly = argc > 1 && std::string(argv[1]) == "engines";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("color_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    int status = 0;
    try {
        auto pictures = LoadPictures(folder);
        if (!enginesOnly)
            PrintComparison(pictures);
        PrintEngines(pictures.back());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "color_bench: %s\n", e.what());
        status = 1;
    }
    std::filesystem::remove_all(folder);
    return status;
}
