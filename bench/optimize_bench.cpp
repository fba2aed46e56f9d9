// The optimiser against gifsicle in the same run, file by file: each animation optimised with
// ours at -O2 and -O3 (as `gifimage optimize` writes it: never larger than its input) and with
// gifsicle -O2 and -O3, their repetitions interleaved, the median time of each counting. A line
// per file gives -O3's times, their ratio and the bytes; a line per set and level the bytes,
// the times, and the geometric mean and the lowest of the per-file speed ratios. gifsicle runs
// as its own process on files; ours runs in this process from the bytes in memory, reading,
// optimising and writing.
//
// Run: OPTIMIZE_BENCH_CORE=<idle core> build/bench/optimize_bench [repetitions]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gif/model/facade/image.h"
#include "gif/model/optimizing/optimization_levels.h"
#include "gif/platform/library_startup.h"
#include "host/core/stream.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

struct Set {
    const char* Name;
    std::vector<std::string> Files;
};

Bytes ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The image in bytes, or null when it does not read or is no animation.
std::unique_ptr<gifimage::TGIFImage> Load(const Bytes& bytes) {
    auto image = std::make_unique<gifimage::TGIFImage>();
    host::TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    try {
        image->LoadFromStream(stream);
    } catch (const std::exception&) {
        return nullptr;
    }
    return image->Frames().ItemCount() > 1 ? std::move(image) : nullptr;
}

std::vector<std::string> Animations(const std::vector<std::string>& candidates) {
    std::vector<std::string> files;
    for (const std::string& file : candidates)
        if (Load(ReadFile(file)))
            files.push_back(file);
    return files;
}

std::vector<std::string> CorpusFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(GIFIMAGE_CORPUS_DIR))
        if (entry.path().extension() == ".gif")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return Animations(files);
}

std::vector<std::string> DayPictures() {
    std::vector<std::string> files;
    for (int day = 1; day <= 32; ++day)
        files.push_back(std::string(GIFIMAGE_PICTURES_DIR) + "/Bild" + std::to_string(day) +
                        ".gif");
    return Animations(files);
}

std::size_t Ours(const std::string& file, int level) {
    const Bytes input = ReadFile(file);
    const std::unique_ptr<gifimage::TGIFImage> image = Load(input);
    gifimage::OptimizeAtLevel(*image, level);
    const Bytes output = gifimage::EncodedBytes(*image);
    return std::min(output.size(), input.size());
}

// gifsicle on the core the environment's OPTIMIZE_BENCH_CORE names, when it names one: the
// machine may be shared, and a pinned process on an idle core times alike run after run.
std::size_t Gifsicle(const std::string& file, int level) {
    const fs::path out = fs::temp_directory_path() / "optimize_bench_gifsicle.gif";
    const char* core = std::getenv("OPTIMIZE_BENCH_CORE");
    const std::string pin = core != nullptr ? std::string("taskset -c ") + core + " " : "";
    const std::string command = pin + "gifsicle -O" + std::to_string(level) + " '" + file +
                                "' -o '" + out.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return ReadFile(file).size();
    const std::size_t size = fs::file_size(out);
    fs::remove(out);
    return size;
}

struct Contender {
    const char* Name;
    std::size_t (*Run)(const std::string&, int);
    int Level;
};
constexpr Contender kContenders[] = {{"ours -O2", Ours, 2},
                                     {"ours -O3", Ours, 3},
                                     {"gifsicle -O2", Gifsicle, 2},
                                     {"gifsicle -O3", Gifsicle, 3}};
constexpr std::size_t kCount = std::size(kContenders);

// One file's figures per contender: the bytes written and the median time.
struct Figures {
    std::size_t Bytes[kCount] = {};
    double Ms[kCount] = {};
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The contenders on the file, their repetitions interleaved.
Figures Measure(const std::string& file, int repetitions) {
    Figures figures;
    std::vector<std::vector<double>> times(kCount);
    for (int r = 0; r < repetitions; ++r)
        for (std::size_t c = 0; c < kCount; ++c) {
            const auto start = std::chrono::steady_clock::now();
            figures.Bytes[c] = kContenders[c].Run(file, kContenders[c].Level);
            times[c].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    for (std::size_t c = 0; c < kCount; ++c)
        figures.Ms[c] = Median(times[c]);
    return figures;
}

// Per level: the set's bytes and time for ours and gifsicle's, the geometric mean over the
// files of gifsicle's time over ours (above 1: ours is faster), and the file where that ratio
// is lowest.
void Summarise(const Set& set, const std::vector<Figures>& figures) {
    for (int level = 2; level <= 3; ++level) {
        const std::size_t ours = level == 2 ? 0 : 1;
        const std::size_t peer = ours + 2;
        std::size_t oursBytes = 0;
        std::size_t peerBytes = 0;
        double oursMs = 0;
        double peerMs = 0;
        double logSum = 0;
        double worst = 0;
        std::string worstFile;
        for (std::size_t f = 0; f < figures.size(); ++f) {
            oursBytes += figures[f].Bytes[ours];
            peerBytes += figures[f].Bytes[peer];
            oursMs += figures[f].Ms[ours];
            peerMs += figures[f].Ms[peer];
            const double ratio = figures[f].Ms[peer] / figures[f].Ms[ours];
            logSum += std::log(ratio);
            if (worstFile.empty() || ratio < worst) {
                worst = ratio;
                worstFile = fs::path(set.Files[f]).filename().string();
            }
        }
        std::printf("%-18s -O%d: bytes ours %zu gifsicle %zu (%+.2f %%), ms ours %.1f gifsicle "
                    "%.1f, speed ratio geomean %.2fx, worst %.2fx (%s)\n",
                    set.Name, level, oursBytes, peerBytes,
                    100.0 * (static_cast<double>(oursBytes) / static_cast<double>(peerBytes) - 1),
                    oursMs, peerMs, std::exp(logSum / static_cast<double>(figures.size())), worst,
                    worstFile.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    const gifimage::TGIFImageLibrary library;
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const Set sets[] = {{"corpus animations", CorpusFiles()}, {"day pictures", DayPictures()}};
    std::printf("%-28s %9s %9s %6s | %9s %9s\n", "file", "ours ms", "gifs. ms", "ratio", "ours B",
                "gifs. B");
    for (const Set& set : sets) {
        std::vector<Figures> figures;
        for (const std::string& file : set.Files) {
            figures.push_back(Measure(file, repetitions));
            const Figures& f = figures.back();
            std::printf("%-28s %9.2f %9.2f %6.2f | %9zu %9zu\n",
                        fs::path(file).filename().string().c_str(), f.Ms[1], f.Ms[3],
                        f.Ms[3] / f.Ms[1], f.Bytes[1], f.Bytes[3]);
        }
        Summarise(set, figures);
    }
    return 0;
}
