// Drawing an 8-bit picture onto 32-bit pixels, the calendar's hot path for every frame of an
// animation: the plain copy and the copy that leaves transparent pixels out, by the drawing
// layer's blits and by a whole frame's PaintFrame, against pixman compositing an indexed
// PIXMAN_c8 picture onto a8r8g8b8 (SRC for the plain copy, OVER through an a1 mask for the
// masked one). The picture is the corpus's largest still (harvesters.gif, 1165 x 859); its
// transparent pixels are those of the colour at (0, 0). Rates are destination pixels per
// second. Beside them the copy of a 32-bit picture of the same colours onto 32-bit pixels, what
// restoring a frame's area to the background takes, against pixman's x8r8g8b8 SRC.
//
//   taskset -c 2 build/bench/blit_bench

#include <pixman.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/giflib_peer.h"
#include "gif/model/facade/image.h"
#include "gif/model/facade/sub_image.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/blit.h"
#include "host/graphics/device_context.h"

namespace {

using namespace host;

struct TPicture {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Indices; // row-major, as giflib decodes them
    std::uint32_t Colors[256] = {};    // 0xAARRGGBB
    std::uint8_t Transparent = 0;
    std::unique_ptr<TBitmap> Frame;   // 8 bits with the GIF's colours
    std::unique_ptr<TBitmap> Mask;    // device monochrome, 1 where transparent
    std::unique_ptr<TBitmap> Frame32; // the colours as 32-bit pixels
    // The file as our loader reads it, with its first colour marked transparent.
    std::unique_ptr<gifimage::TGIFImage> Image;
    std::unique_ptr<gifimage::TGIFImage> TransparentImage;
};

std::vector<std::uint8_t> MarkTransparent(std::vector<std::uint8_t> bytes, std::uint8_t index) {
    for (std::size_t i = 13; i + 7 < bytes.size(); ++i)
        if (bytes[i] == 0x21 && bytes[i + 1] == 0xF9 && bytes[i + 2] == 4) {
            bytes[i + 3] |= 0x01;
            bytes[i + 6] = index;
            break;
        }
    return bytes;
}

std::unique_ptr<gifimage::TGIFImage> Load(const std::vector<std::uint8_t>& bytes) {
    auto image = std::make_unique<gifimage::TGIFImage>();
    host::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    image->LoadFromStream(stream);
    // Frame bitmaps and masks are caches built once per frame: build them up front.
    image->Frames().FrameAt(0)->HasFrameMask();
    image->Frames().FrameAt(0)->FrameBitmap();
    return image;
}

const TPicture* LoadPicture() {
    static const std::unique_ptr<TPicture> picture = []() -> std::unique_ptr<TPicture> {
        const std::vector<std::uint8_t> bytes = benchpeer::ReadFileBytes(
            std::string(GIFIMAGE_CORPUS_DIR) + "/wuffs-testdata/harvesters.gif");
        const benchpeer::TSlurpedGif gif = benchpeer::SlurpGif(bytes);
        if (!gif)
            return nullptr;
        const SavedImage& image = gif->SavedImages[0];
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        auto result = std::make_unique<TPicture>();
        result->Width = image.ImageDesc.Width;
        result->Height = image.ImageDesc.Height;
        result->Indices.assign(image.RasterBits,
                               image.RasterBits + std::size_t(result->Width) * result->Height);
        result->Transparent = result->Indices[0];
        gdi::LOGPALETTE log;
        log.palNumEntries = static_cast<std::uint16_t>(map->ColorCount);
        for (int i = 0; i < map->ColorCount; ++i) {
            const GifColorType& c = map->Colors[i];
            log.palPalEntry[i] = {c.Red, c.Green, c.Blue, 0};
            result->Colors[i] =
                0xFF000000u | std::uint32_t{c.Red} << 16 | std::uint32_t{c.Green} << 8 | c.Blue;
        }
        result->Frame = std::make_unique<TBitmap>();
        result->Mask = std::make_unique<TBitmap>();
        TBitmap& frame = *result->Frame;
        frame.SetPixelFormat(pf8bit);
        frame.SetSize(result->Width, result->Height);
        frame.SetPalette(gdi::CreatePalette(log));
        for (int y = 0; y < frame.Height(); ++y)
            std::memcpy(frame.ScanLine(y), result->Indices.data() + y * frame.Width(),
                        static_cast<std::size_t>(frame.Width()));
        frame.SetTransparentColor(frame.Canvas().Pixel(0, 0));
        result->Mask->SetHandle(frame.ReleaseMaskHandle());
        result->Frame32 = std::make_unique<TBitmap>();
        result->Frame32->SetSize(result->Width, result->Height);
        for (int y = 0; y < result->Height; ++y) {
            std::uint8_t* row = result->Frame32->ScanLine(y);
            for (int x = 0; x < result->Width; ++x)
                std::memcpy(row + 4 * x,
                            &result->Colors[result->Indices[std::size_t(y) * result->Width + x]],
                            4);
        }
        result->Image = Load(bytes);
        result->TransparentImage = Load(MarkTransparent(bytes, result->Transparent));
        return result;
    }();
    return picture.get();
}

// One drawing per iteration onto a 32-bit picture of the frame's size (ours: a device
// bitmap; pixman draws onto its own).
template <class Draw> void RunDraw(benchmark::State& state, Draw draw) {
    const TPicture* picture = LoadPicture();
    if (picture == nullptr) {
        state.SkipWithError("harvesters.gif not found in the corpus");
        return;
    }
    TBitmap dest;
    dest.SetSize(picture->Width, picture->Height);
    for (auto _ : state) {
        draw(*picture, dest);
        benchmark::ClobberMemory();
    }
    state.counters["rate"] =
        benchsupport::Rate(static_cast<double>(picture->Width) * picture->Height);
}

void BM_OurBlit(benchmark::State& state, bool masked) {
    RunDraw(state, [&](const TPicture& p, TBitmap& dest) {
        const gdi::HDC source = p.Frame->Canvas().Handle();
        if (masked)
            gdi::MaskBlt(dest.Canvas().Handle(), 0, 0, p.Width, p.Height, source, 0, 0,
                         p.Mask->Handle(), 0, 0, gdi::MAKEROP4(gdi::DSTCOPY, gdi::SRCCOPY));
        else
            gdi::BitBlt(dest.Canvas().Handle(), 0, 0, p.Width, p.Height, source, 0, 0,
                        gdi::SRCCOPY);
    });
}

void BM_OurBlit32(benchmark::State& state) {
    RunDraw(state, [&](const TPicture& p, TBitmap& dest) {
        gdi::BitBlt(dest.Canvas().Handle(), 0, 0, p.Width, p.Height, p.Frame32->Canvas().Handle(),
                    0, 0, gdi::SRCCOPY);
    });
}

void BM_Pixman32(benchmark::State& state) {
    const TPicture* picture = LoadPicture();
    if (picture == nullptr) {
        state.SkipWithError("harvesters.gif not found in the corpus");
        return;
    }
    const int width = picture->Width, height = picture->Height;
    std::vector<std::uint32_t> source(std::size_t(width) * height), dest(source.size());
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = picture->Colors[picture->Indices[i]];
    pixman_image_t* from =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, source.data(), width * 4);
    pixman_image_t* to =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, width, height, dest.data(), width * 4);
    RunDraw(state, [&](const TPicture&, TBitmap&) {
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, width, height);
    });
    pixman_image_unref(from);
    pixman_image_unref(to);
}

void BM_OurPaintFrame(benchmark::State& state, bool masked) {
    RunDraw(state, [&](const TPicture& p, TBitmap& dest) {
        gifimage::TGIFImage& image = masked ? *p.TransparentImage : *p.Image;
        image.Frames().FrameAt(0)->PaintFrame(dest.Canvas(), host::Rect(0, 0, p.Width, p.Height),
                                              masked, false);
    });
}

// pixman's pictures: the indices as c8 with the colours as their palette, the opaque pixels
// as an a1 mask (bit x of a row's 32-bit words, lowest bit first), and the destination.
struct TPixmanPictures {
    pixman_indexed_t Palette{};
    std::vector<std::uint8_t> Indices;
    std::vector<std::uint32_t> MaskBits;
    std::vector<std::uint32_t> DestPixels;
    pixman_image_t* Source = nullptr;
    pixman_image_t* Mask = nullptr;
    pixman_image_t* Dest = nullptr;

    explicit TPixmanPictures(const TPicture& p) {
        const int stride = (p.Width + 3) / 4 * 4;
        Indices.resize(std::size_t(stride) * p.Height);
        for (int y = 0; y < p.Height; ++y)
            std::memcpy(&Indices[std::size_t(y) * stride], &p.Indices[std::size_t(y) * p.Width],
                        static_cast<std::size_t>(p.Width));
        Palette.color = 1;
        std::memcpy(Palette.rgba, p.Colors, sizeof p.Colors);
        Source = pixman_image_create_bits(PIXMAN_c8, p.Width, p.Height,
                                          reinterpret_cast<std::uint32_t*>(Indices.data()), stride);
        pixman_image_set_indexed(Source, &Palette);
        const int maskWords = (p.Width + 31) / 32;
        MaskBits.assign(std::size_t(maskWords) * p.Height, 0);
        for (int y = 0; y < p.Height; ++y)
            for (int x = 0; x < p.Width; ++x)
                if (p.Indices[std::size_t(y) * p.Width + x] != p.Transparent)
                    MaskBits[std::size_t(y) * maskWords + x / 32] |= 1u << (x % 32);
        Mask =
            pixman_image_create_bits(PIXMAN_a1, p.Width, p.Height, MaskBits.data(), maskWords * 4);
        DestPixels.assign(std::size_t(p.Width) * p.Height, 0xFF404040u);
        Dest = pixman_image_create_bits(PIXMAN_a8r8g8b8, p.Width, p.Height, DestPixels.data(),
                                        p.Width * 4);
    }
    ~TPixmanPictures() {
        pixman_image_unref(Source);
        pixman_image_unref(Mask);
        pixman_image_unref(Dest);
    }
    TPixmanPictures(const TPixmanPictures&) = delete;
    TPixmanPictures& operator=(const TPixmanPictures&) = delete;
};

void BM_Pixman(benchmark::State& state, bool masked) {
    const TPicture* picture = LoadPicture();
    if (picture == nullptr) {
        state.SkipWithError("harvesters.gif not found in the corpus");
        return;
    }
    TPixmanPictures pictures(*picture);
    RunDraw(state, [&](const TPicture& p, TBitmap&) {
        if (masked)
            pixman_image_composite32(PIXMAN_OP_OVER, pictures.Source, pictures.Mask, pictures.Dest,
                                     0, 0, 0, 0, 0, 0, p.Width, p.Height);
        else
            pixman_image_composite32(PIXMAN_OP_SRC, pictures.Source, nullptr, pictures.Dest, 0, 0,
                                     0, 0, 0, 0, p.Width, p.Height);
    });
}

void Register(const std::string& item, bool masked) {
    benchmark::RegisterBenchmark((item + "/" + benchsupport::kOurs).c_str(), BM_OurBlit, masked);
    benchmark::RegisterBenchmark((item + "/pixman").c_str(), BM_Pixman, masked);
    benchmark::RegisterBenchmark(
        (item + ", whole frame (PaintFrame)/" + benchsupport::kOurs).c_str(), BM_OurPaintFrame,
        masked);
    benchmark::RegisterBenchmark((item + ", whole frame (PaintFrame)/pixman").c_str(), BM_Pixman,
                                 masked);
}

} // namespace

int main(int argc, char** argv) {
    Register("8 to 32 bits, plain copy", false);
    Register("8 to 32 bits, masked copy", true);
    benchmark::RegisterBenchmark(
        (std::string("32 to 32 bits, plain copy/") + benchsupport::kOurs).c_str(), BM_OurBlit32);
    benchmark::RegisterBenchmark("32 to 32 bits, plain copy/pixman", BM_Pixman32);
    return benchsupport::RunBenchmarks(argc, argv, "pixels");
}
