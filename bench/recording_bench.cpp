// Memory and time of loading screen-recording-sized animations, ours (with the machine's threads,
// four, two and one) beside giflib, and of refusing a bomb of a few hundred bytes. Each load runs
// in a process of its own, so that its peak resident memory and its page faults are its own. Ours
// take turns five times, each in turn first of a round (on a virtual machine, memory that has lain
// free a while takes longer to hand out again, so the load after a pause pays for that), giflib's
// five loads follow, and the table shows each loader's run with the median time.
//
//   build/bench/recording_bench            makes the files in a scratch folder, prints the table
//   build/bench/recording_bench DECODER F  (internal) loads F with ours (the machine's threads),
//                                          oursN (N threads) or giflib, prints figures

#include <gif_lib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/recording.h"
#include "gif/base/settings.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/file_stream.h"
#include "host/core/stream.h"

namespace {

using benchsupport::Recording;
using gifimage::TGIFImage;

// Two hundred frames of 16384 x 16384 whose image data is only the end code.
std::vector<std::uint8_t> Bomb() {
    std::vector<std::uint8_t> bytes = {'G', 'I', 'F', '8', '9', 'a', 0, 0x40, 0, 0x40, 0, 0, 0};
    for (int i = 0; i < 200; ++i)
        bytes.insert(bytes.end(), {0x2C, 0, 0, 0, 0, 0, 0x40, 0, 0x40, 0, 2, 1, 0x05, 0});
    bytes.push_back(0x3B);
    return bytes;
}

// The peak resident memory of this process's own memory in kB. Not getrusage's: that counts
// the forking parent's resident memory in too.
long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::atol(line.c_str() + 6);
    return 0;
}

rusage Usage() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

int LoadOurs(const std::string& file, int threads) {
    TGIFImage image;
    image.SetThreadCount(threads);
    try {
        host::TFileStream stream(file, host::fmOpenRead | host::fmShareDenyWrite);
        image.LoadFromStream(stream);
        return image.Frames().ItemCount();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return -1;
    }
}

int LoadGiflib(const std::string& file) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (gif == nullptr)
        return -1;
    const int frames = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : -1;
    DGifCloseFile(gif, &error);
    return frames;
}

// In the child: loads the file and prints "frames peak-kB seconds page-faults", the faults
// those of the load alone.
int Measure(const std::string& decoder, const std::string& file) {
    const long faultsBefore = Usage().ru_minflt;
    const auto start = std::chrono::steady_clock::now();
    const int frames = decoder.starts_with("ours") ? LoadOurs(file, std::atoi(decoder.c_str() + 4))
                                                   : LoadGiflib(file);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d %ld %.3f %ld\n", frames, PeakKilobytes(), seconds,
                Usage().ru_minflt - faultsBefore);
    return 0;
}

struct TFigures {
    int Frames = 0;
    long PeakKilobytes = 0;
    double Seconds = 0;
    long Faults = 0;
};

TFigures RunChild(const std::string& decoder, const std::string& file) {
    int pipes[2];
    if (pipe(pipes) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipes[1], 1);
        close(pipes[0]);
        execl("/proc/self/exe", "recording_bench", decoder.c_str(), file.c_str(), nullptr);
        _exit(127);
    }
    close(pipes[1]);
    char text[128] = {};
    const ssize_t got = read(pipes[0], text, sizeof text - 1);
    close(pipes[0]);
    waitpid(child, nullptr, 0);
    TFigures figures;
    if (got > 0)
        std::sscanf(text, "%d %ld %lf %ld", &figures.Frames, &figures.PeakKilobytes,
                    &figures.Seconds, &figures.Faults);
    return figures;
}

// The loaders as the table shows them: ours with the machine's threads, four, two and one, then
// giflib.
constexpr const char* kDecoders[] = {"ours", "ours4", "ours2", "ours1", "giflib"};
constexpr int kOursCount = 4;
constexpr int kRounds = 5;

// The run with the median time of those given.
TFigures Median(std::vector<TFigures> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const TFigures& a, const TFigures& b) { return a.Seconds < b.Seconds; });
    return runs[runs.size() / 2];
}

// Each loader's run with its median time. Ours take turns, round r starting with the r-th of
// them; giflib's slow loads come after, so that none of ours follows one.
std::vector<TFigures> MedianFigures(const std::string& file) {
    std::vector<std::vector<TFigures>> runs(kOursCount + 1);
    for (int round = 0; round < kRounds; ++round)
        for (int turn = 0; turn < kOursCount; ++turn) {
            const int i = (round + turn) % kOursCount;
            runs[i].push_back(RunChild(kDecoders[i], file));
        }
    for (int round = 0; round < kRounds; ++round)
        runs[kOursCount].push_back(RunChild(kDecoders[kOursCount], file));
    std::vector<TFigures> medians;
    for (const std::vector<TFigures>& loader : runs)
        medians.push_back(Median(loader));
    return medians;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3)
        return Measure(argv[1], argv[2]);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "recording_bench";
    std::filesystem::create_directories(folder);
    struct TInput {
        const char* Name;
        std::vector<std::uint8_t> (*Make)();
    };
    const TInput inputs[] = {
        {"1920 x 1080, 280 frames", [] { return Recording(1920, 1080, 280); }},
        {"3840 x 2160, 60 frames", [] { return Recording(3840, 2160, 60); }},
        {"bomb: 200 empty frames of 16384 x 16384", Bomb},
    };
    std::printf("| file | bytes | ours: frames, peak MB, s, page faults | 4 threads: s, faults | "
                "2 threads: s, faults | 1 thread: s, faults | 1 / 4 threads | giflib: frames, peak "
                "MB, s | memory ours/giflib |\n|---|---|---|---|---|---|---|---|---|\n");
    for (const TInput& input : inputs) {
        const std::string file = (folder / "input.gif").string();
        std::size_t size = 0;
        {
            const std::vector<std::uint8_t> bytes = input.Make();
            size = bytes.size();
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        const std::vector<TFigures> figures = MedianFigures(file);
        const TFigures& ours = figures[0];
        const TFigures& giflib = figures[kOursCount];
        std::printf("| %s | %zu | %d, %.0f, %.3f, %ld | %.3f, %ld | %.3f, %ld | %.3f, %ld | %.2f | "
                    "%d, %.0f, %.2f | %.2f |\n",
                    input.Name, size, ours.Frames, ours.PeakKilobytes / 1024.0, ours.Seconds,
                    ours.Faults, figures[1].Seconds, figures[1].Faults, figures[2].Seconds,
                    figures[2].Faults, figures[3].Seconds, figures[3].Faults,
                    figures[1].Seconds > 0 ? figures[3].Seconds / figures[1].Seconds : 0.0,
                    giflib.Frames, giflib.PeakKilobytes / 1024.0, giflib.Seconds,
                    giflib.PeakKilobytes > 0
                        ? static_cast<double>(ours.PeakKilobytes) / giflib.PeakKilobytes
                        : 0.0);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
