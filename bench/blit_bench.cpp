// Drawing an 8-bit picture onto 32-bit device pixels: the calendar's hot path for every frame
// of an animation. The picture is the corpus's largest still (1165 x 859), decoded by giflib;
// its transparent pixels for the masked runs are those of the colour at (0, 0).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "bench/giflib_peer.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/blit.h"
#include "host/graphics/device_context.h"

namespace {

using namespace host;

struct Picture {
    std::unique_ptr<TBitmap> Frame; // 8 bits with the GIF's colours
    std::unique_ptr<TBitmap> Mask;  // device monochrome, 1 where transparent
};

const Picture* LoadPicture() {
    static const std::unique_ptr<Picture> picture = []() -> std::unique_ptr<Picture> {
        const std::string path =
            std::string(GIFIMAGE_CORPUS_DIR) + "/wuffs-testdata/harvesters.gif";
        const benchpeer::TSlurpedGif gif = benchpeer::SlurpGif(benchpeer::ReadFileBytes(path));
        if (!gif)
            return nullptr;
        const SavedImage& image = gif->SavedImages[0];
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        auto result = std::make_unique<Picture>(
            Picture{std::make_unique<TBitmap>(), std::make_unique<TBitmap>()});
        TBitmap& frame = *result->Frame;
        frame.SetPixelFormat(pf8bit);
        gdi::LOGPALETTE log;
        log.palNumEntries = static_cast<std::uint16_t>(map->ColorCount);
        for (int i = 0; i < map->ColorCount; ++i)
            log.palPalEntry[i] = {map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue, 0};
        frame.SetSize(image.ImageDesc.Width, image.ImageDesc.Height);
        frame.SetPalette(gdi::CreatePalette(log));
        for (int y = 0; y < frame.Height(); ++y)
            std::memcpy(frame.ScanLine(y), image.RasterBits + y * frame.Width(),
                        static_cast<std::size_t>(frame.Width()));
        frame.SetTransparentColor(frame.Canvas().Pixel(0, 0));
        result->Mask->SetHandle(frame.ReleaseMaskHandle());
        return result;
    }();
    return picture.get();
}

// Runs one drawing per iteration onto a device bitmap of scale times the picture's size and
// reports the destination pixels drawn per second.
template <class DrawFn> void RunDraw(benchmark::State& state, int scale, DrawFn draw) {
    const Picture* picture = LoadPicture();
    if (picture == nullptr) {
        state.SkipWithError("harvesters.gif not found in the corpus");
        return;
    }
    TBitmap& frame = *picture->Frame;
    TBitmap dest;
    dest.SetSize(frame.Width() * scale, frame.Height() * scale);
    const gdi::HDC destDC = dest.Canvas().Handle();
    const gdi::HDC frameDC = frame.Canvas().Handle();
    const gdi::HDC maskDC = picture->Mask->Canvas().Handle();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        draw(destDC, dest.Width(), dest.Height(), frameDC, frame.Width(), frame.Height(), maskDC,
             picture->Mask->Handle());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double megapixels = static_cast<double>(dest.Width()) * dest.Height() *
                              static_cast<double>(state.iterations()) / 1e6;
    state.SetLabel(std::to_string(static_cast<long>(megapixels / elapsed.count())) + " Mpixel/s");
}

void BM_BitBlt8To32(benchmark::State& state) {
    RunDraw(state, 1, [](gdi::HDC d, int w, int h, gdi::HDC s, int, int, gdi::HDC, gdi::HBITMAP) {
        gdi::BitBlt(d, 0, 0, w, h, s, 0, 0, gdi::SRCCOPY);
    });
}

void BM_MaskBlt8To32(benchmark::State& state) {
    RunDraw(state, 1,
            [](gdi::HDC d, int w, int h, gdi::HDC s, int, int, gdi::HDC, gdi::HBITMAP mask) {
                gdi::MaskBlt(d, 0, 0, w, h, s, 0, 0, mask, 0, 0,
                             gdi::MAKEROP4(gdi::DSTCOPY, gdi::SRCCOPY));
            });
}

// The mask and a copy of the frame blackened where transparent, combined with AND and OR.
void BM_AndOrPair8To32(benchmark::State& state) {
    const Picture* picture = LoadPicture();
    if (picture == nullptr) {
        state.SkipWithError("harvesters.gif not found in the corpus");
        return;
    }
    TBitmap blackened;
    blackened.Assign(picture->Frame.get());
    blackened.SetPixelFormat(pfDevice);
    blackened.Canvas().Brush().SetColor(clBlack);
    {
        TBitmap inverted;
        inverted.SetSize(blackened.Width(), blackened.Height());
        inverted.Canvas().SetCopyMode(cmNotSrcCopy);
        inverted.Canvas().CopyRect(inverted.Canvas().ClipRect(), picture->Mask->Canvas(),
                                   picture->Mask->Canvas().ClipRect());
        blackened.Canvas().SetCopyMode(cmSrcAnd);
        blackened.Canvas().CopyRect(blackened.Canvas().ClipRect(), inverted.Canvas(),
                                    inverted.Canvas().ClipRect());
    }
    const gdi::HDC colourDC = blackened.Canvas().Handle();
    RunDraw(state, 1,
            [colourDC](gdi::HDC d, int w, int h, gdi::HDC, int, int, gdi::HDC m, gdi::HBITMAP) {
                gdi::BitBlt(d, 0, 0, w, h, m, 0, 0, gdi::SRCAND);
                gdi::BitBlt(d, 0, 0, w, h, colourDC, 0, 0, gdi::SRCPAINT);
            });
}

void BM_StretchBlt8To32Twice(benchmark::State& state) {
    RunDraw(state, 2,
            [](gdi::HDC d, int w, int h, gdi::HDC s, int sw, int sh, gdi::HDC, gdi::HBITMAP) {
                gdi::StretchBlt(d, 0, 0, w, h, s, 0, 0, sw, sh, gdi::SRCCOPY);
            });
}

void BM_StretchMaskBlt8To32Twice(benchmark::State& state) {
    RunDraw(state, 2,
            [](gdi::HDC d, int w, int h, gdi::HDC s, int sw, int sh, gdi::HDC, gdi::HBITMAP mask) {
                gdi::StretchMaskBlt(d, 0, 0, w, h, s, 0, 0, sw, sh, mask,
                                    gdi::MAKEROP4(gdi::DSTCOPY, gdi::SRCCOPY));
            });
}

void BM_BitBlt32To32(benchmark::State& state) {
    const Picture* picture = LoadPicture();
    if (picture == nullptr) {
        state.SkipWithError("harvesters.gif not found in the corpus");
        return;
    }
    TBitmap device;
    device.Assign(picture->Frame.get());
    device.SetPixelFormat(pfDevice);
    const gdi::HDC deviceDC = device.Canvas().Handle();
    RunDraw(state, 1,
            [deviceDC](gdi::HDC d, int w, int h, gdi::HDC, int, int, gdi::HDC, gdi::HBITMAP) {
                gdi::BitBlt(d, 0, 0, w, h, deviceDC, 0, 0, gdi::SRCCOPY);
            });
}

BENCHMARK(BM_BitBlt8To32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskBlt8To32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AndOrPair8To32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StretchBlt8To32Twice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StretchMaskBlt8To32Twice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BitBlt32To32)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
