#pragma once
// TPillowPeer: Pillow's quantizers in a Python process of their own (color_peers.py --serve),
// asked for one run at a time, so that a benchmark can interleave Pillow's runs with ours. Each
// answer is the time Pillow took, measured inside Python, and on request the reduced picture.
// Benchmark-only.

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "bench_pictures.h"

namespace benchpictures {

class TPillowPeer {
public:
    TPillowPeer() {
        int toPeer[2], fromPeer[2];
        if (pipe(toPeer) != 0 || pipe(fromPeer) != 0)
            throw std::runtime_error("cannot make the pipes to Pillow");
        Pid_ = fork();
        if (Pid_ == 0) {
            dup2(toPeer[0], 0);
            dup2(fromPeer[1], 1);
            close(toPeer[1]);
            close(fromPeer[0]);
            // Debian's interpreter: the one with Debian's Pillow.
            execl("/usr/bin/python3", "python3", GIFIMAGE_BENCH_DIR "/color_peers.py", "--serve",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toPeer[0]);
        close(fromPeer[1]);
        To_ = fdopen(toPeer[1], "w");
        From_ = fdopen(fromPeer[0], "r");
    }
    TPillowPeer(const TPillowPeer&) = delete;
    TPillowPeer& operator=(const TPillowPeer&) = delete;
    ~TPillowPeer() {
        std::fclose(To_); // Python's loop ends at the end of its input
        std::fclose(From_);
        waitpid(Pid_, nullptr, 0);
    }

    void Load(const std::string& ppmPath) {
        Ask("load " + ppmPath);
        if (ReadLine() != "ok")
            throw std::runtime_error("Pillow cannot load " + ppmPath);
    }

    // One run of Pillow's method ("fast-octree", "median-cut", "libimagequant") with dither
    // "none" or "floyd-steinberg"; the seconds it took. When reduced is given, it receives the
    // picture, of the size of the one loaded.
    double Run(const std::string& method, const std::string& dither, int colors,
               Picture* reduced = nullptr) {
        Ask("run " + method + " " + dither + " " + std::to_string(colors) + " " +
            (reduced != nullptr ? "1" : "0"));
        const double seconds = std::stod(ReadLine());
        if (reduced != nullptr) {
            std::vector<std::uint8_t> rgb(reduced->Bgr.size());
            if (std::fread(rgb.data(), 1, rgb.size(), From_) != rgb.size())
                throw std::runtime_error("Pillow's picture is cut short");
            for (std::size_t i = 0; i < rgb.size(); i += 3)
                reduced->SetPixel(i / 3, rgb[i], rgb[i + 1], rgb[i + 2]);
        }
        return seconds;
    }

private:
    void Ask(const std::string& request) {
        std::fprintf(To_, "%s\n", request.c_str());
        std::fflush(To_);
    }
    std::string ReadLine() {
        char line[256];
        if (std::fgets(line, sizeof line, From_) == nullptr)
            throw std::runtime_error("Pillow stopped answering");
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        return text;
    }

    pid_t Pid_ = -1;
    std::FILE* To_ = nullptr;
    std::FILE* From_ = nullptr;
};

} // namespace benchpictures
