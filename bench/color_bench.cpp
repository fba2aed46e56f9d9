// Colour reduction against Pillow in the same run: every corpus bitmap, a 2048 x 2048
// photo-like picture and two pictures made like photos of nature, reduced to 256, 16 and 2
// colours, without dithering and with Floyd-Steinberg.
//
// - ours: the octree palette (`reduceOptimal`) and the refined palette (`reduceRefined`, the
//   default of the command line), each with the lookup the library gives it;
// - Pillow: its fast octree (the speed to beat), median cut and libimagequant, run one at a time
//   in a Python process of their own (pillow_peer.h), timed inside Python.
//
// Every run of a case is repeated, the runs of all contenders in a new random order each round,
// and the median time counts. Each row gives the speed (million pixels per second, palette and
// mapping together), the PSNR and the structural similarity of the luminance (SSIM) against the
// original; the summary checks the goals: the octree at least as fast as Pillow's, the refined
// palette at least libimagequant's PSNR on the mean and never 0.2 dB behind it, the refined
// palette with Floyd-Steinberg within twice the octree's time on the large picture.
// Then each dither engine alone at 256 colours on the large picture, the palette given.
// Run: build/bench/color_bench [repetitions (default 5) | engines]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench_pictures.h"
#include "gif/color/diffusion_kernels.h"
#include "gif/color/dither_engine.h"
#include "gif/color/fast_color_lookup.h"
#include "gif/color/floyd_steinberg_ditherer.h"
#include "gif/color/quantized_palette.h"
#include "gif/color/refined_palette.h"
#include "gif/reduce/reduce_bitmap_colors.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/palette.h"
#include "pillow_peer.h"

namespace {

using benchpictures::BitmapOf;
using benchpictures::Picture;
using benchpictures::TPillowPeer;
using namespace gifimage;

const int kColorCounts[] = {256, 16, 2};

struct BenchPicture {
    std::string Name;
    Picture Pixels;
    std::unique_ptr<host::TBitmap> Bitmap; // the same picture for the library's reduction
    std::string PpmPath;                   // and for Pillow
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
        pictures.push_back({file.stem().string(), benchpictures::ReadBmp(file.string()), {}, ""});
    pictures.push_back({"photo-landscape", benchpictures::LandscapePhoto(1024, 768), {}, ""});
    pictures.push_back({"photo-leaves", benchpictures::LeavesPhoto(1024, 768), {}, ""});
    pictures.push_back({"synthetic-2048", benchpictures::SyntheticPicture(2048, 2048), {}, ""});
    for (auto& picture : pictures) {
        picture.Bitmap = BitmapOf(picture.Pixels);
        picture.PpmPath = (folder / (picture.Name + ".ppm")).string();
        benchpictures::WritePpm(picture.Pixels, picture.PpmPath);
    }
    return pictures;
}

double SecondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int BitsOf(int colors) {
    int bits = 1;
    while ((1 << bits) < colors)
        ++bits;
    return bits;
}

// What an 8-bit bitmap shows, as a picture.
Picture Shown(host::TBitmap& bitmap) {
    host::gdi::PALETTEENTRY entries[256] = {};
    host::gdi::GetPaletteEntries(bitmap.GetPalette(), 0, 256, entries);
    Picture result(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        const auto* indices = static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto& e = entries[indices[x]];
            result.SetPixel(static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width()) +
                                static_cast<std::size_t>(x),
                            e.peRed, e.peGreen, e.peBlue);
        }
    }
    return result;
}

// One whole reduction by the library, as an import makes it. The reduced picture goes to out
// when it is given.
void ReduceOurs(BenchPicture& picture, TReductionMethod method, TDitherMethod dither, int colors,
                Picture* out) {
    const auto reduced = ReduceBitmapColors(*picture.Bitmap, method, dither, BitsOf(colors), 0);
    if (out != nullptr)
        *out = Shown(*reduced);
}

// A contender of one case: one run, its seconds; the reduced picture goes to out when given.
struct Contender {
    std::string Name;
    std::function<double(Picture* out)> Run;
    std::vector<double> Seconds{};
    double Psnr = NAN, Ssim = NAN;
    double MegapixelsPerSecond(const BenchPicture& picture) const {
        return static_cast<double>(picture.Pixels.Pixels()) / 1e6 / Median(Seconds);
    }
};

struct Dither {
    std::string Name; // as Pillow's peer knows it
    TDitherMethod Method;
};
const Dither kDithers[] = {{"none", ditherNone}, {"floyd-steinberg", ditherFloydSteinberg}};

std::vector<Contender> ContendersOf(BenchPicture& picture, TPillowPeer& pillow, int colors,
                                    const Dither& dither) {
    std::vector<Contender> contenders;
    for (const auto& [name, method] :
         {std::pair{"octree", reduceOptimal}, std::pair{"refined", reduceRefined}})
        contenders.push_back(
            {name, [&picture, method = method, colors, dither](Picture* out) {
                 return SecondsOf([&] { ReduceOurs(picture, method, dither.Method, colors, out); });
             }});
    for (const char* method : {"fast-octree", "median-cut", "libimagequant"})
        contenders.push_back({method, [&pillow, method, colors, dither](Picture* out) {
                                  return pillow.Run(method, dither.Name, colors, out);
                              }});
    return contenders;
}

// The first round also keeps the scores; later rounds shuffle the order.
void RunCase(BenchPicture& picture, std::vector<Contender>& contenders, int repetitions,
             std::mt19937& random) {
    for (Contender& contender : contenders) {
        Picture reduced(picture.Pixels.Width(), picture.Pixels.Height());
        contender.Seconds.push_back(contender.Run(&reduced));
        contender.Psnr = benchpictures::Psnr(picture.Pixels, reduced);
        contender.Ssim = benchpictures::LuminanceSsim(picture.Pixels, reduced);
    }
    std::vector<Contender*> order;
    for (Contender& contender : contenders)
        order.push_back(&contender);
    for (int round = 1; round < repetitions; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        for (Contender* contender : order)
            contender->Seconds.push_back(contender->Run(nullptr));
    }
}

// What the summary needs of every case.
struct Totals {
    std::vector<double> OctreeSpeedRatios; // ours / Pillow's fast octree
    double WorstOctreeRatio = INFINITY;
    std::string WorstOctreeCase;
    double RefinedPsnr = 0, QuantPsnr = 0, RefinedSsim = 0, QuantSsim = 0;
    int Cases = 0;
    double WorstPsnrGap = INFINITY; // refined - libimagequant
    std::string WorstPsnrCase;
    double LargeRefinedSeconds = NAN, LargeOctreeSeconds = NAN;
};

void PrintHeader() {
    std::printf("%-18s %4s %-6s | %-13s %-13s %5s | %-20s %-13s %-20s | %-21s\n", "picture", "cols",
                "dither", "ours octree", "Pillow octree", "speed", "ours refined", "Pillow median",
                "Pillow libimagequant", "ours - Pillow's best");
    std::printf("%-18s %4s %-6s | %-13s %-13s %5s | %-20s %-13s %-20s | %-21s\n", "", "", "",
                "Mpx/s   PSNR", "Mpx/s   PSNR", "ratio", "Mpx/s   PSNR   SSIM", "PSNR   SSIM",
                "Mpx/s   PSNR   SSIM", "dB     SSIM   speed");
}

void PrintRow(const BenchPicture& picture, int colors, const Dither& dither,
              const std::vector<Contender>& c, Totals& totals) {
    const Contender &octree = c[0], &refined = c[1], &fast = c[2], &median = c[3], &quant = c[4];
    const double mpx = static_cast<double>(picture.Pixels.Pixels()) / 1e6;
    const Contender* best = &fast;
    for (const Contender* peer : {&median, &quant})
        if (peer->Psnr > best->Psnr)
            best = peer;
    const double speedRatio = Median(fast.Seconds) / Median(octree.Seconds);
    std::printf("%-18s %4d %-6s | %6.3g %6.2f %6.3g %6.2f %5.2f | %6.3g %6.2f %6.4f %6.2f %6.4f "
                "%6.3g %6.2f %6.4f | %+5.2f %+6.4f %5.2f\n",
                picture.Name.c_str(), colors, dither.Method == ditherNone ? "none" : "FS",
                mpx / Median(octree.Seconds), octree.Psnr, mpx / Median(fast.Seconds), fast.Psnr,
                speedRatio, mpx / Median(refined.Seconds), refined.Psnr, refined.Ssim, median.Psnr,
                median.Ssim, mpx / Median(quant.Seconds), quant.Psnr, quant.Ssim,
                refined.Psnr - best->Psnr, refined.Ssim - best->Ssim,
                Median(best->Seconds) / Median(refined.Seconds));
    std::fflush(stdout);
    const std::string name = picture.Name + " " + std::to_string(colors) + " " + dither.Name;
    totals.OctreeSpeedRatios.push_back(speedRatio);
    if (speedRatio < totals.WorstOctreeRatio)
        totals.WorstOctreeRatio = speedRatio, totals.WorstOctreeCase = name;
    totals.RefinedPsnr += refined.Psnr;
    totals.QuantPsnr += quant.Psnr;
    totals.RefinedSsim += refined.Ssim;
    totals.QuantSsim += quant.Ssim;
    ++totals.Cases;
    if (refined.Psnr - quant.Psnr < totals.WorstPsnrGap)
        totals.WorstPsnrGap = refined.Psnr - quant.Psnr, totals.WorstPsnrCase = name;
    if (picture.Name == "synthetic-2048" && colors == 256 && dither.Method != ditherNone) {
        totals.LargeRefinedSeconds = Median(refined.Seconds);
        totals.LargeOctreeSeconds = Median(octree.Seconds);
    }
}

void PrintSummary(const Totals& totals) {
    double logs = 0;
    for (double ratio : totals.OctreeSpeedRatios)
        logs += std::log(ratio);
    const double n = totals.Cases;
    std::printf("\noctree / Pillow's fast octree, speed: geometric mean %.2fx, lowest %.2fx (%s)\n",
                std::exp(logs / n), totals.WorstOctreeRatio, totals.WorstOctreeCase.c_str());
    std::printf("refined / libimagequant over %d cases: PSNR %.2f / %.2f dB (%+.2f), SSIM %.4f / "
                "%.4f; worst case %+.2f dB (%s)\n",
                totals.Cases, totals.RefinedPsnr / n, totals.QuantPsnr / n,
                (totals.RefinedPsnr - totals.QuantPsnr) / n, totals.RefinedSsim / n,
                totals.QuantSsim / n, totals.WorstPsnrGap, totals.WorstPsnrCase.c_str());
    std::printf("synthetic-2048, 256 colours, Floyd-Steinberg: refined %.1f ms, octree %.1f ms "
                "(%.2fx)\n",
                totals.LargeRefinedSeconds * 1e3, totals.LargeOctreeSeconds * 1e3,
                totals.LargeRefinedSeconds / totals.LargeOctreeSeconds);
}

void PrintComparison(std::vector<BenchPicture>& pictures, int repetitions) {
    TPillowPeer pillow;
    std::mt19937 random(2026);
    Totals totals;
    PrintHeader();
    for (auto& picture : pictures) {
        pillow.Load(picture.PpmPath);
        for (int colors : kColorCounts) {
            for (const Dither& dither : kDithers) {
                auto contenders = ContendersOf(picture, pillow, colors, dither);
                RunCase(picture, contenders, repetitions, random);
                PrintRow(picture, colors, dither, contenders, totals);
            }
        }
    }
    PrintSummary(totals);
}

// The best of up to five runs, fewer once they have taken half a second.
double BestSeconds(const std::function<void()>& run) {
    double best = INFINITY, spent = 0;
    for (int i = 0; i < 5 && spent < 0.5; ++i) {
        const double seconds = SecondsOf(run);
        best = std::min(best, seconds);
        spent += seconds;
    }
    return best;
}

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

// With the argument "engines" only the engines alone run; a number sets the repetitions.
int main(int argc, char** argv) {
    const bool enginesOnly = argc > 1 && std::string(argv[1]) == "engines";
    const int repetitions = argc > 1 && !enginesOnly ? std::max(std::atoi(argv[1]), 1) : 5;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("color_bench." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    int status = 0;
    try {
        auto pictures = LoadPictures(folder);
        if (!enginesOnly)
            PrintComparison(pictures, repetitions);
        PrintEngines(pictures.back());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "color_bench: %s\n", e.what());
        status = 1;
    }
    std::filesystem::remove_all(folder);
    return status;
}
