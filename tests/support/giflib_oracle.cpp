#include "tests/support/giflib_oracle.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>

namespace testsupport {

namespace {

struct MemoryReader {
    const std::vector<std::uint8_t>* Bytes;
    std::size_t Position;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int count) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(count, reader->Bytes->size() - reader->Position);
    std::memcpy(buffer, reader->Bytes->data() + reader->Position, n);
    reader->Position += n;
    return static_cast<int>(n);
}

} // namespace

OracleImage DecodeWithGiflib(const std::vector<std::uint8_t>& bytes) {
    OracleImage result;
    MemoryReader reader{&bytes, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    if (gif == nullptr)
        return result;
    result.Complete = DGifSlurp(gif) == GIF_OK;
    result.Width = gif->SWidth;
    result.Height = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& saved = gif->SavedImages[i];
        const GifImageDesc& d = saved.ImageDesc;
        OracleFrame frame{d.Left, d.Top, d.Width, d.Height, d.Interlace != 0, {}, {}, -1};
        if (saved.RasterBits != nullptr)
            frame.Pixels.assign(saved.RasterBits,
                                saved.RasterBits + std::size_t(d.Width) * d.Height);
        if (const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap)
            for (int c = 0; c < map->ColorCount; ++c)
                frame.Colors.insert(frame.Colors.end(), {map->Colors[c].Red, map->Colors[c].Green,
                                                         map->Colors[c].Blue});
        GraphicsControlBlock control;
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK)
            frame.TransparentIndex = control.TransparentColor;
        result.Frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    return result;
}

} // namespace testsupport
