// Playing an animation: decoding a file from memory and composing every frame, as its disposal
// says, into 32-bit pixels, once through. Ours is the painter on a virtual clock (the frames
// command's route, in process) onto a 32-bit surface; the peers are stb_image
// (stbi_load_gif_from_memory, which returns every composed frame) and gdk-pixbuf (a
// GdkPixbufAnimation stepped frame by frame, taking each frame's picture). The items: every
// animated corpus file, the 300 small animations in one iteration, and an animation of four
// 2048 x 2048 frames, and a sprite that restores the background after every frame. Rates are
// composed pixels (frames x logical screen, as each engine counts them) per second.
//
//   taskset -c 2 build/bench/play_bench [--benchmark_filter=...]

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/giflib_peer.h"
#include "bench/small_animations.h"
#include "bench/stb_peer.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/threads/clock.h"
#include "host/threads/main_thread.h"
#include "host/threads/virtual_clock.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct TInput {
    std::vector<Bytes> Files;
    std::vector<int> FrameCounts; // as our loader counts the frames with pixels
};

std::int64_t PlayWithOurs(host::TMemoryStream& stream) {
    gifimage::TGIFImage image;
    stream.SetPosition(0);
    image.LoadFromStream(stream);
    host::TBitmap surface;
    surface.SetSize(image.Width(), image.Height());
    std::int64_t frames = 0;
    image.OnFrameEnd = [&frames](host::TObject*) { ++frames; };
    image.StartPainter(nullptr, surface.Canvas(), host::Rect(0, 0, image.Width(), image.Height()),
                       gifimage::poDirectPaint | gifimage::poTransparent | gifimage::poAnimate);
    return frames * image.Width() * image.Height();
}

std::int64_t PlayWithPixbuf(const Bytes& bytes, int frames) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("gif", nullptr);
    gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), nullptr);
    gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbufAnimation* animation = gdk_pixbuf_loader_get_animation(loader);
    std::int64_t pixels = 0;
    if (animation != nullptr) {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        GTimeVal time{0, 0};
        GdkPixbufAnimationIter* iter = gdk_pixbuf_animation_get_iter(animation, &time);
        for (int frame = 0; frame < frames; ++frame) {
            GdkPixbuf* picture = gdk_pixbuf_animation_iter_get_pixbuf(iter);
            benchmark::DoNotOptimize(gdk_pixbuf_read_pixels(picture));
            pixels += std::int64_t{gdk_pixbuf_get_width(picture)} * gdk_pixbuf_get_height(picture);
            const int delay = gdk_pixbuf_animation_iter_get_delay_time(iter);
            if (delay < 0)
                break;
            g_time_val_add(&time, (delay > 0 ? delay : 1) * 1000);
            gdk_pixbuf_animation_iter_advance(iter, &time);
        }
        G_GNUC_END_IGNORE_DEPRECATIONS
        g_object_unref(iter);
    }
    g_object_unref(loader);
    return pixels;
}

template <class Play> void Run(benchmark::State& state, const TInput& input, Play play) {
    std::int64_t pixels = 0;
    for (auto _ : state) {
        pixels = 0;
        for (std::size_t i = 0; i < input.Files.size(); ++i)
            pixels += play(i);
        benchmark::DoNotOptimize(pixels);
    }
    // A peer that counts the frames of a damaged file otherwise is timed on what it composed.
    if (pixels == 0)
        state.SkipWithError("could not play the file");
    state.counters["rate"] = benchsupport::Rate(static_cast<double>(pixels));
}

void BM_Ours(benchmark::State& state, const TInput* input) {
    std::vector<host::TMemoryStream> streams(input->Files.size());
    for (std::size_t i = 0; i < streams.size(); ++i)
        streams[i].Write(input->Files[i].data(), static_cast<std::int64_t>(input->Files[i].size()));
    Run(state, *input, [&](std::size_t i) { return PlayWithOurs(streams[i]); });
}

void BM_Stb(benchmark::State& state, const TInput* input) {
    Run(state, *input, [&](std::size_t i) { return benchpeer::ComposeWithStb(input->Files[i]); });
}

void BM_Pixbuf(benchmark::State& state, const TInput* input) {
    Run(state, *input,
        [&](std::size_t i) { return PlayWithPixbuf(input->Files[i], input->FrameCounts[i]); });
}

// The file and its frames with pixels, as our loader sees them; false for a
// file it cannot read or with fewer than two frames.
bool AddFile(TInput& input, Bytes bytes) {
    host::TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    gifimage::TGIFImage image;
    try {
        image.LoadFromStream(stream);
    } catch (const std::exception&) {
        return false;
    }
    int frames = 0;
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        frames += image.Frames().FrameAt(i)->IsEmpty() ? 0 : 1;
    if (frames < 2)
        return false;
    input.Files.push_back(std::move(bytes));
    input.FrameCounts.push_back(frames);
    return true;
}

// Four 2048 x 2048 frames of 64 soft bands that move, each kept in turn.
Bytes LargeAnimation() {
    constexpr int kSize = 2048;
    gifimage::TGIFImage image;
    for (int i = 0; i < 64; ++i)
        image.GlobalColorMap().AppendColor(host::RGB(static_cast<std::uint8_t>(4 * i),
                                                     static_cast<std::uint8_t>(255 - 4 * i),
                                                     static_cast<std::uint8_t>(i * 37)));
    std::mt19937 random(2048);
    for (int t = 0; t < 4; ++t) {
        auto* frame = new gifimage::TGIFSubImage(&image);
        frame->SetFrameBounds(0, 0, kSize, kSize);
        frame->EditPixels([&](std::uint8_t* pixels) {
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    *pixels++ = static_cast<std::uint8_t>(
                        random() % 100 < 2 ? random() % 64 : ((x + 2 * y + 97 * t) / 37) % 64);
        });
        benchsupport::small::AddControl(frame, gifimage::DisposalKeep);
        image.AddFrame(frame);
    }
    host::TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

// 56 frames of a 350 x 189 screen, each a sprite of 220 x 140 pixels that moves and restores
// the background, most with a 16-colour table of their own, all transparent around an ellipse.
Bytes RestoringAnimation() {
    constexpr int kWidth = 350, kHeight = 189, kSpriteWidth = 220, kSpriteHeight = 140;
    gifimage::TGIFImage image;
    image.SetWidth(kWidth);
    image.SetHeight(kHeight);
    for (int i = 0; i < 16; ++i)
        image.GlobalColorMap().AppendColor(host::RGB(static_cast<std::uint8_t>(16 * i), 128, 64));
    std::mt19937 random(56);
    for (int t = 0; t < 56; ++t) {
        auto* frame = new gifimage::TGIFSubImage(&image);
        frame->SetFrameBounds(static_cast<int>(random() % (kWidth - kSpriteWidth)),
                              static_cast<int>(random() % (kHeight - kSpriteHeight)), kSpriteWidth,
                              kSpriteHeight);
        if (t % 8 != 0)
            for (int i = 0; i < 16; ++i)
                frame->LocalColorMap().AppendColor(host::RGB(static_cast<std::uint8_t>(random()),
                                                             static_cast<std::uint8_t>(random()),
                                                             static_cast<std::uint8_t>(random())));
        frame->EditPixels([t](std::uint8_t* pixels) {
            for (int y = 0; y < kSpriteHeight; ++y)
                for (int x = 0; x < kSpriteWidth; ++x) {
                    const int dx = 2 * x - kSpriteWidth, dy = 2 * y - kSpriteHeight;
                    const bool inside = dx * dx * kSpriteHeight * kSpriteHeight +
                                            dy * dy * kSpriteWidth * kSpriteWidth <
                                        kSpriteWidth * kSpriteWidth * kSpriteHeight * kSpriteHeight;
                    *pixels++ =
                        inside ? static_cast<std::uint8_t>(1 + (x / 9 + y / 7 + t) % 15) : 0;
                }
        });
        benchsupport::small::AddControl(frame, gifimage::DisposalRestoreBackground);
        image.AddFrame(frame);
    }
    host::TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

void Register(const std::string& item, const TInput* input) {
    benchmark::RegisterBenchmark((item + "/" + benchsupport::kOurs).c_str(), BM_Ours, input);
    benchmark::RegisterBenchmark((item + "/stb_image").c_str(), BM_Stb, input);
    benchmark::RegisterBenchmark((item + "/gdk-pixbuf").c_str(), BM_Pixbuf, input);
}

} // namespace

int main(int argc, char** argv) {
    // The painter waits for its delays on this clock, which lets them pass at once.
    host::SetMainThread();
    static host::TVirtualClock clock;
    host::SetClock(&clock);
    static std::vector<std::pair<std::string, TInput>> inputs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GIFIMAGE_CORPUS_DIR)) {
        if (entry.path().extension() != ".gif")
            continue;
        TInput input;
        if (AddFile(input, benchpeer::ReadFileBytes(entry.path().string())))
            inputs.push_back({entry.path().filename().string(), std::move(input)});
    }
    TInput small;
    for (const Bytes& file : benchsupport::SmallAnimations())
        AddFile(small, file);
    inputs.push_back({"small animations (300 files)", std::move(small)});
    TInput large;
    AddFile(large, LargeAnimation());
    inputs.push_back({"2048x2048, 4 frames", std::move(large)});
    TInput restoring;
    AddFile(restoring, RestoringAnimation());
    inputs.push_back({"350x189, 56 frames restoring the background", std::move(restoring)});
    for (const auto& [item, input] : inputs)
        Register(item, &input);
    return benchsupport::RunBenchmarks(argc, argv, "composed pixels");
}
