// Memory and time of loading screen-recording-sized animations, ours (with the machine's threads
// and with one) beside giflib, and of refusing a bomb of a few hundred bytes. Each load runs in a
// process of its own, so that its peak resident memory is its own.
//
//   build/bench/recording_bench            makes the files in a scratch folder, prints the table
//   build/bench/recording_bench DECODER F  (internal) loads F with ours, ours1 (one thread) or
//                                          giflib, prints figures

#include <gif_lib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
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

// In the child: loads the file and prints "frames peak-kB seconds".
int Measure(const std::string& decoder, const std::string& file) {
    const auto start = std::chrono::steady_clock::now();
    const int frames = decoder == "ours"    ? LoadOurs(file, 0)
                       : decoder == "ours1" ? LoadOurs(file, 1)
                                            : LoadGiflib(file);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d %ld %.3f\n", frames, PeakKilobytes(), seconds);
    return 0;
}

struct TFigures {
    int Frames = 0;
    long PeakKilobytes = 0;
    double Seconds = 0;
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
        std::sscanf(text, "%d %ld %lf", &figures.Frames, &figures.PeakKilobytes, &figures.Seconds);
    return figures;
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
    std::printf("| file | bytes | ours: frames, peak MB, s | ours, one thread | giflib: frames, "
                "peak MB, s | memory ours/giflib |\n|---|---|---|---|---|---|\n");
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
        const TFigures ours = RunChild("ours", file);
        const TFigures serial = RunChild("ours1", file);
        const TFigures giflib = RunChild("giflib", file);
        std::printf("| %s | %zu | %d, %.0f, %.2f | %d, %.0f, %.2f | %d, %.0f, %.2f | %.2f |\n",
                    input.Name, size, ours.Frames, ours.PeakKilobytes / 1024.0, ours.Seconds,
                    serial.Frames, serial.PeakKilobytes / 1024.0, serial.Seconds, giflib.Frames,
                    giflib.PeakKilobytes / 1024.0, giflib.Seconds,
                    giflib.PeakKilobytes > 0
                        ? static_cast<double>(ours.PeakKilobytes) / giflib.PeakKilobytes
                        : 0.0);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
