#include "tests/gif/codec/lzw_fixtures.h"

#include <gif_lib.h>

#include <stdexcept>

#include "gif/base/gif_exception.h"
#include "gif/base/interlace.h"
#include "gif/codec/lzw_decoder.h"
#include "host/core/stream.h"

namespace lzwtest {

TDecoded Decode(const TBytes& bytes, const TFrame& frame) {
    host::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    TDecoded result;
    result.Pixels.assign(static_cast<std::size_t>(frame.Width) * frame.Height, 0xEE);
    const gifimage::TLZWTarget target{result.Pixels.data(), frame.Width, frame.Height,
                                      frame.Interlaced, frame.Fill};
    try {
        gifimage::DecodeLZWPixels(stream, target, [&result](const char* message) {
            result.Warnings.emplace_back(message);
        });
    } catch (const gifimage::GIFException& error) {
        result.Error = error.what();
    }
    result.Position = stream.Position();
    return result;
}

namespace {

int AppendToBytes(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<TBytes*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

} // namespace

TGiflibFile EncodeWithGiflib(const TBytes& pixels, const TFrame& frame, int depth) {
    TGiflibFile result;
    int error = 0;
    GifFileType* gif = EGifOpen(&result.File, AppendToBytes, &error);
    ColorMapObject* colors = GifMakeMapObject(1 << depth, nullptr);
    const TBytes stored = frame.Interlaced ? InStoredOrder(pixels, frame) : pixels;
    bool ok =
        gif != nullptr && colors != nullptr &&
        EGifPutScreenDesc(gif, frame.Width, frame.Height, depth, 0, nullptr) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, frame.Width, frame.Height, frame.Interlaced, colors) == GIF_OK;
    for (int row = 0; ok && row < frame.Height; ++row) {
        auto* line =
            const_cast<GifPixelType*>(stored.data()) + static_cast<std::size_t>(row) * frame.Width;
        ok = EGifPutLine(gif, line, frame.Width) == GIF_OK;
    }
    if (gif != nullptr && EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    GifFreeMapObject(colors);
    if (!ok)
        throw std::runtime_error("giflib could not encode the test image");
    // Header and screen descriptor (13 bytes, no global table), the image descriptor (10) and
    // the local table; the data runs up to the trailer.
    result.DataStart = 13 + 10 + 3 * (std::size_t{1} << depth);
    result.DataEnd = result.File.size() - 1;
    return result;
}

TBytes InStoredOrder(const TBytes& pixels, const TFrame& frame) {
    TBytes stored;
    for (gifimage::TInterlacedRows rows(frame.Height); !rows.AtEnd(); rows.Next()) {
        const auto start = pixels.begin() + static_cast<std::ptrdiff_t>(rows.Row()) * frame.Width;
        stored.insert(stored.end(), start, start + frame.Width);
    }
    return stored;
}

} // namespace lzwtest
