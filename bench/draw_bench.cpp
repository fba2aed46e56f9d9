// Drawing a frame the way the calendar does: the first frame of the corpus's largest still
// (harvesters.gif, 1165 x 859) through TGIFSubImage::PaintFrame onto a 32-bit device bitmap,
// opaque and transparent, at its size and stretched to twice its size. The transparent runs use
// the file with its graphic control extension marked transparent for the colour of the top-left
// pixel. The peer is the floor any drawing has to pay: a plain loop that looks up giflib's
// decoded indices in the colour table and stores the 32-bit pixels (nearest-pixel doubling for
// 2x). Building the frame bitmap, which happens once per frame, is timed too.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/giflib_peer.h"
#include "gif/model/image.h"
#include "gif/model/sub_image.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"

namespace {

using namespace gifimage;

std::vector<std::uint8_t> ReadCorpusFile() {
    return benchpeer::ReadFileBytes(std::string(GIFIMAGE_CORPUS_DIR) +
                                    "/wuffs-testdata/harvesters.gif");
}

// The file with its graphic control extension saying that the colour of the first pixel is
// transparent.
std::vector<std::uint8_t> MarkTransparent(std::vector<std::uint8_t> bytes, std::uint8_t index) {
    for (std::size_t i = 13; i + 7 < bytes.size(); ++i)
        if (bytes[i] == 0x21 && bytes[i + 1] == 0xF9 && bytes[i + 2] == 4) {
            bytes[i + 3] |= 0x01;
            bytes[i + 6] = index;
            break;
        }
    return bytes;
}

std::unique_ptr<TGIFImage> LoadImage(const std::vector<std::uint8_t>& bytes) {
    auto image = std::make_unique<TGIFImage>();
    host::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    image->LoadFromStream(stream);
    return image;
}

struct Pictures {
    std::unique_ptr<TGIFImage> Opaque;
    std::unique_ptr<TGIFImage> Transparent;
    std::vector<std::uint8_t> Indices; // as giflib decodes them
    std::vector<std::uint32_t> Table;  // BGRX
};

const Pictures* LoadPictures() {
    static const std::unique_ptr<Pictures> pictures = []() -> std::unique_ptr<Pictures> {
        try {
            auto result = std::make_unique<Pictures>();
            const std::vector<std::uint8_t> bytes = ReadCorpusFile();
            result->Opaque = LoadImage(bytes);
            const TGIFSubImage& frame = *result->Opaque->Frames().FrameAt(0);
            result->Transparent = LoadImage(MarkTransparent(bytes, frame.Pixels()[0]));
            const benchpeer::TSlurpedGif gif = benchpeer::SlurpGif(bytes);
            if (!gif)
                return nullptr;
            const SavedImage& saved = gif->SavedImages[0];
            result->Indices.assign(saved.RasterBits,
                                   saved.RasterBits +
                                       std::size_t(saved.ImageDesc.Width) * saved.ImageDesc.Height);
            const ColorMapObject* map =
                saved.ImageDesc.ColorMap ? saved.ImageDesc.ColorMap : gif->SColorMap;
            result->Table.assign(256, 0);
            for (int i = 0; i < map->ColorCount; ++i)
                result->Table[static_cast<std::size_t>(i)] =
                    std::uint32_t{map->Colors[i].Blue} | std::uint32_t{map->Colors[i].Green} << 8 |
                    std::uint32_t{map->Colors[i].Red} << 16;
            // Frame bitmaps and masks are caches built once per frame: build them up front.
            result->Opaque->Frames().FrameAt(0)->FrameBitmap();
            result->Transparent->Frames().FrameAt(0)->HasFrameMask();
            return result;
        } catch (const std::exception&) {
            return nullptr;
        }
    }();
    return pictures.get();
}

void Label(benchmark::State& state, std::int64_t pixels,
           std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    const double megapixels = static_cast<double>(pixels) * state.iterations() / 1e6;
    state.counters["Mpixel/s"] = megapixels / seconds;
}

void BM_PaintFrame(benchmark::State& state, bool transparent, int scale) {
    const Pictures* pictures = LoadPictures();
    if (pictures == nullptr) {
        state.SkipWithError("harvesters.gif not found in the corpus");
        return;
    }
    TGIFImage& image = transparent ? *pictures->Transparent : *pictures->Opaque;
    TGIFSubImage& frame = *image.Frames().FrameAt(0);
    host::TBitmap dest;
    dest.SetSize(image.Width() * scale, image.Height() * scale);
    const host::TRect rect = host::Rect(0, 0, dest.Width(), dest.Height());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame.PaintFrame(dest.Canvas(), rect, transparent, false);
        benchmark::ClobberMemory();
    }
    Label(state, std::int64_t{dest.Width()} * dest.Height(),
          std::chrono::steady_clock::now() - start);
}

// The peer: table lookups of the decoded indices into 32-bit rows, nearest pixel for 2x.
void BM_LookupLoop(benchmark::State& state, int scale) {
    const Pictures* pictures = LoadPictures();
    if (pictures == nullptr) {
        state.SkipWithError("harvesters.gif not found in the corpus");
        return;
    }
    const int width = pictures->Opaque->Width();
    const int height = pictures->Opaque->Height();
    const int destWidth = width * scale;
    std::vector<std::uint32_t> dest(std::size_t(destWidth) * height * scale);
    std::vector<int> columns(static_cast<std::size_t>(destWidth));
    for (int x = 0; x < destWidth; ++x)
        columns[static_cast<std::size_t>(x)] = x / scale;
    const std::uint32_t* table = pictures->Table.data();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int y = 0; y < height * scale; ++y) {
            const std::uint8_t* row = pictures->Indices.data() + std::size_t(y / scale) * width;
            std::uint32_t* out = dest.data() + std::size_t(y) * destWidth;
            if (scale == 1)
                for (int x = 0; x < destWidth; ++x)
                    out[x] = table[row[x]];
            else
                for (int x = 0; x < destWidth; ++x)
                    out[x] = table[row[columns[static_cast<std::size_t>(x)]]];
        }
        benchmark::ClobberMemory();
    }
    Label(state, std::int64_t{width} * scale * height * scale,
          std::chrono::steady_clock::now() - start);
}

void BM_BuildFrameBitmap(benchmark::State& state, bool transparent) {
    const Pictures* pictures = LoadPictures();
    if (pictures == nullptr) {
        state.SkipWithError("harvesters.gif not found in the corpus");
        return;
    }
    TGIFImage& image = transparent ? *pictures->Transparent : *pictures->Opaque;
    TGIFSubImage& frame = *image.Frames().FrameAt(0);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frame.ReleaseFrameBitmap();
        frame.ReleaseFrameMask();
        benchmark::DoNotOptimize(frame.FrameBitmap());
    }
    Label(state, std::int64_t{frame.FrameWidth()} * frame.FrameHeight(),
          std::chrono::steady_clock::now() - start);
}

BENCHMARK_CAPTURE(BM_PaintFrame, opaque_1x, false, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintFrame, transparent_1x, true, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintFrame, opaque_2x, false, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintFrame, transparent_2x, true, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookupLoop, peer_1x, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LookupLoop, peer_2x, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildFrameBitmap, opaque, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildFrameBitmap, transparent, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
