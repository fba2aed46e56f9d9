// The optimiser against gifsicle in the same run: each set of animations optimised with ours
// at -O2 and -O3 (as `gifimage optimize` writes it: never larger than its input) and
// with gifsicle -O2 and -O3, with the bytes written and the time taken per set. gifsicle runs
// as its own process on files; ours runs in this process from the bytes in memory, reading,
// optimising and writing.
//
// Run: build/bench/optimize_bench [repetitions]

#include <algorithm>
#include <chrono>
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

struct Result {
    std::size_t Bytes = 0;
    double Ms = 0;
};

template <typename Work> Result Timed(const Set& set, Work work) {
    Result result;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& file : set.Files)
        result.Bytes += work(file);
    result.Ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return result;
}

std::size_t Ours(const std::string& file, int level) {
    const Bytes input = ReadFile(file);
    const std::unique_ptr<gifimage::TGIFImage> image = Load(input);
    gifimage::OptimizeAtLevel(*image, level);
    const Bytes output = gifimage::EncodedBytes(*image);
    return std::min(output.size(), input.size());
}

std::size_t Gifsicle(const std::string& file, int level) {
    const fs::path out = fs::temp_directory_path() / "optimize_bench_gifsicle.gif";
    const std::string command = "gifsicle -O" + std::to_string(level) + " '" + file + "' -o '" +
                                out.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return ReadFile(file).size();
    const std::size_t size = fs::file_size(out);
    fs::remove(out);
    return size;
}

} // namespace

int main(int argc, char** argv) {
    const gifimage::TGIFImageLibrary library;
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const Set sets[] = {{"corpus animations", CorpusFiles()}, {"day pictures", DayPictures()}};
    std::printf("%-18s %5s %10s | %-12s %10s %9s\n", "set", "files", "input", "optimiser", "bytes",
                "ms");
    for (const Set& set : sets) {
        std::size_t input = 0;
        for (const std::string& file : set.Files)
            input += fs::file_size(file);
        struct Contender {
            const char* Name;
            std::size_t (*Run)(const std::string&, int);
            int Level;
        };
        const Contender contenders[] = {{"ours -O2", Ours, 2},
                                        {"ours -O3", Ours, 3},
                                        {"gifsicle -O2", Gifsicle, 2},
                                        {"gifsicle -O3", Gifsicle, 3}};
        // Interleaved repetitions; the fastest of each counts.
        std::vector<Result> best(std::size(contenders));
        for (int r = 0; r < repetitions; ++r)
            for (std::size_t c = 0; c < std::size(contenders); ++c) {
                const Result result = Timed(set, [&](const std::string& file) {
                    return contenders[c].Run(file, contenders[c].Level);
                });
                if (r == 0 || result.Ms < best[c].Ms)
                    best[c] = result;
            }
        for (std::size_t c = 0; c < std::size(contenders); ++c)
            std::printf("%-18s %5zu %10zu | %-12s %10zu %9.1f\n", set.Name, set.Files.size(), input,
                        contenders[c].Name, best[c].Bytes, best[c].Ms);
    }
    return 0;
}
