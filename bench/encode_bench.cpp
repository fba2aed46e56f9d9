// Encoding speed and size: our LZW encoder against giflib's (EGifPutLine) and cgif's on the
// frames of the corpus and on a large synthetic picture, in the same run; and our run-length
// encoder's speed. Each peer writes a whole file of one frame in memory, of which only the
// image data is counted. Rates are pixels per second; the table after the timings also gives
// each encoder's image data size.
//
//   taskset -c 2 build/bench/encode_bench

#include <cgif.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/giflib_peer.h"
#include "gif/codec/lzw_encoder.h"
#include "gif/codec/rle_encoder.h"
#include "host/core/stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Frame {
    int Width, Height, Bits;
    Bytes Pixels;
};

struct Input {
    std::string Name;
    std::vector<Frame> Frames;
    std::int64_t PixelCount() const {
        std::int64_t n = 0;
        for (const Frame& f : Frames)
            n += std::int64_t{f.Width} * f.Height;
        return n;
    }
};

int BitsFor(int count) {
    int bits = 1;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

// ---- giflib in memory

int WriteToMemory(GifFileType* gif, const GifByteType* buffer, int count) {
    auto* sink = static_cast<Bytes*>(gif->UserData);
    sink->insert(sink->end(), buffer, buffer + count);
    return count;
}

// The frames of a corpus file as giflib decodes them; the bits per pixel are those of the
// frame's colour table, or more when a pixel lies beyond it.
std::vector<Frame> DecodeFrames(const std::string& path) {
    std::vector<Frame> frames;
    const benchpeer::TSlurpedGif gif = benchpeer::SlurpGif(benchpeer::ReadFileBytes(path));
    if (!gif)
        return frames;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        const int width = image.ImageDesc.Width;
        const int height = image.ImageDesc.Height;
        if (width == 0 || height == 0)
            continue;
        const ColorMapObject* map =
            image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
        Bytes pixels(image.RasterBits, image.RasterBits + std::size_t(width) * std::size_t(height));
        const int top = *std::max_element(pixels.begin(), pixels.end());
        const int bits = std::max(map != nullptr ? BitsFor(map->ColorCount) : 1, BitsFor(top + 1));
        frames.push_back({width, height, bits, std::move(pixels)});
    }
    return frames;
}

// The image data giflib writes for one frame: the whole file less what surrounds the data.
std::size_t GiflibEncode(Frame& frame, Bytes& sink) {
    sink.clear();
    int error = 0;
    GifFileType* gif = EGifOpen(&sink, WriteToMemory, &error);
    ColorMapObject* map = GifMakeMapObject(1 << frame.Bits, nullptr);
    EGifPutScreenDesc(gif, frame.Width, frame.Height, frame.Bits, 0, map);
    EGifPutImageDesc(gif, 0, 0, frame.Width, frame.Height, false, nullptr);
    // giflib masks the line in place; the pixels already fit, so it changes nothing.
    EGifPutLine(gif, frame.Pixels.data(), frame.Width * frame.Height);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    const std::size_t around = 6 + 7 + (std::size_t{3} << frame.Bits) + 10 + 1;
    return sink.size() - around;
}

// ---- cgif in memory

int AppendToMemory(void* context, const std::uint8_t* data, const std::size_t count) {
    auto* sink = static_cast<Bytes*>(context);
    sink->insert(sink->end(), data, data + count);
    return CGIF_OK;
}

// The bytes of the file's image data: from the minimum code size through the terminator,
// after the colour table, the extensions cgif writes before the frame and its descriptor.
std::size_t ImageDataSize(const Bytes& file, int bits) {
    std::size_t at = 13 + (std::size_t{3} << bits);
    while (at < file.size() && file[at] == 0x21) {
        at += 2;
        while (at < file.size() && file[at] != 0)
            at += file[at] + std::size_t{1};
        ++at;
    }
    return file.size() - (at + 10) - 1;
}

std::size_t CgifEncode(Frame& frame, Bytes& sink) {
    sink.clear();
    std::vector<std::uint8_t> palette(std::size_t{3} << frame.Bits);
    CGIF_Config config{};
    config.pGlobalPalette = palette.data();
    config.width = static_cast<std::uint16_t>(frame.Width);
    config.height = static_cast<std::uint16_t>(frame.Height);
    config.numGlobalPaletteEntries = static_cast<std::uint16_t>(1 << frame.Bits);
    config.pWriteFn = AppendToMemory;
    config.pContext = &sink;
    CGIF* gif = cgif_newgif(&config);
    CGIF_FrameConfig frameConfig{};
    frameConfig.pImageData = frame.Pixels.data();
    cgif_addframe(gif, &frameConfig);
    cgif_close(gif);
    return ImageDataSize(sink, frame.Bits);
}

template <typename Encoder> std::size_t OurEncode(const Frame& frame, host::TMemoryStream& sink) {
    sink.Clear();
    Encoder().Encode(sink, frame.Bits, 1 << frame.Bits, frame.Pixels.data(), false, frame.Height,
                     frame.Width);
    return sink.Bytes().size();
}

// ---- inputs

std::string CorpusDir() {
    if (const char* dir = std::getenv("GIFIMAGE_CORPUS_DIR"))
        return dir;
    return GIFIMAGE_CORPUS_DIR;
}

Input CorpusInput() {
    Input input{"corpus", {}};
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(CorpusDir()))
        if (entry.is_regular_file() && entry.path().extension() == ".gif")
            files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files)
        for (Frame& frame : DecodeFrames(file))
            input.Frames.push_back(std::move(frame));
    return input;
}

// 2048 x 2048 at 8 bits: soft diagonal bands of 64 colours, like a flat-shaded drawing, with
// 3 % of the pixels noise.
Input SyntheticInput() {
    const int size = 2048;
    Frame frame{size, size, 8, Bytes(std::size_t(size) * size)};
    std::mt19937 random(2024);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int band = ((x + 2 * y) / 37 + (x * x + y * y) / 90000) % 64;
            const bool noise = random() % 100 < 3;
            frame.Pixels[std::size_t(y) * size + x] =
                static_cast<std::uint8_t>(noise ? random() % 256 : band * 4);
        }
    return {"synthetic 2048x2048", {std::move(frame)}};
}

std::vector<Input>& Inputs() {
    static std::vector<Input> inputs = {CorpusInput(), SyntheticInput()};
    return inputs;
}

// ---- benchmarks

enum class Coder { Ours, Giflib, Cgif, OursRunLength };

void EncodeInput(benchmark::State& state, Input* input, Coder coder) {
    host::TMemoryStream ours;
    Bytes theirs;
    std::size_t size = 0;
    for (auto _ : state) {
        size = 0;
        for (Frame& frame : input->Frames) {
            if (coder == Coder::Ours)
                size += OurEncode<gifimage::TLZWEncoder>(frame, ours);
            else if (coder == Coder::OursRunLength)
                size += OurEncode<gifimage::TRLEEncoder>(frame, ours);
            else if (coder == Coder::Cgif)
                size += CgifEncode(frame, theirs);
            else
                size += GiflibEncode(frame, theirs);
        }
        benchmark::DoNotOptimize(size);
    }
    state.counters["rate"] = benchsupport::Rate(static_cast<double>(input->PixelCount()));
    state.counters["bytes"] = static_cast<double>(size);
}

} // namespace

int main(int argc, char** argv) {
    for (Input& input : Inputs()) {
        std::printf("%s: %zu frames, %.1f Mpixel\n", input.Name.c_str(), input.Frames.size(),
                    static_cast<double>(input.PixelCount()) / 1e6);
        const struct {
            std::string Name;
            Coder Which;
        } runs[] = {{input.Name + "/" + benchsupport::kOurs, Coder::Ours},
                    {input.Name + "/giflib", Coder::Giflib},
                    {input.Name + "/cgif", Coder::Cgif},
                    {input.Name + ", run-length/" + benchsupport::kOurs, Coder::OursRunLength}};
        for (const auto& run : runs)
            benchmark::RegisterBenchmark(run.Name.c_str(), EncodeInput, &input, run.Which)
                ->Unit(benchmark::kMillisecond);
    }
    return benchsupport::RunBenchmarks(argc, argv, "pixels");
}
