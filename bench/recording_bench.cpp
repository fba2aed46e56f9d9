// Memory and time of loading screen-recording-sized animations, ours beside giflib, and of
// refusing a bomb of a few hundred bytes. Each load runs in a process of its own, so that its
// peak resident memory is its own.
//
//   build/bench/recording_bench            makes the files in a scratch folder, prints the table
//   build/bench/recording_bench DECODER F  (internal) loads F with ours or giflib, prints figures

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

#include "gif/base/settings.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/file_stream.h"
#include "host/core/stream.h"

namespace {

using gifimage::TGIFImage;

// A desktop of a few flat areas with a window that moves and text that grows: what a screen
// capture of someone at work holds, every frame the whole screen.
void PaintScreen(std::uint8_t* pixels, int width, int height, int frame) {
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = pixels + static_cast<std::size_t>(y) * width;
        std::memset(row, y < height - 40 ? 1 + y * 6 / height : 10,
                    static_cast<std::size_t>(width));
        const int left = 100 + frame * 3 % (width / 2), top = 80 + frame % 200;
        if (y >= top && y < top + height / 2) {
            std::memset(row + left, 20, static_cast<std::size_t>(width / 3));
            for (int x = left + 10; x < left + width / 3 - 10 && (y - top) % 18 < 12; ++x)
                if ((x * 7 + y * 3 + (x / 9) * frame) % 11 < 4 && x - left < 40 + frame * 4 % 500)
                    row[x] = 30 + (x ^ y) % 8;
        }
    }
}

std::vector<std::uint8_t> Recording(int width, int height, int frames) {
    TGIFImage image;
    for (int i = 0; i < 256; ++i)
        image.GlobalColorMap().AppendColor(host::RGB(i, 255 - i, (i * 37) % 256));
    image.SetWidth(width);
    image.SetHeight(height);
    for (int f = 0; f < frames; ++f) {
        auto* frame = new gifimage::TGIFSubImage(&image);
        image.AddFrame(frame);
        frame->SetFrameBounds(0, 0, width, height);
        frame->EditPixels([&](std::uint8_t* pixels) { PaintScreen(pixels, width, height, f); });
        frame->SetDelay(10);
    }
    image.SetLoopCount(0);
    host::TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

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

int LoadOurs(const std::string& file) {
    TGIFImage image;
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
    const int frames = decoder == "ours" ? LoadOurs(file) : LoadGiflib(file);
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
    std::printf("| file | bytes | ours: frames, peak MB, s | giflib: frames, peak MB, s | memory "
                "ours/giflib |\n|---|---|---|---|---|\n");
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
        const TFigures giflib = RunChild("giflib", file);
        std::printf("| %s | %zu | %d, %.0f, %.2f | %d, %.0f, %.2f | %.2f |\n", input.Name, size,
                    ours.Frames, ours.PeakKilobytes / 1024.0, ours.Seconds, giflib.Frames,
                    giflib.PeakKilobytes / 1024.0, giflib.Seconds,
                    giflib.PeakKilobytes > 0
                        ? static_cast<double>(ours.PeakKilobytes) / giflib.PeakKilobytes
                        : 0.0);
        std::fflush(stdout);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
