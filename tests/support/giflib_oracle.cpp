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

std::vector<std::uint8_t> ColorsOf(const ColorMapObject* map) {
    std::vector<std::uint8_t> colors;
    if (map == nullptr)
        return colors;
    for (int c = 0; c < map->ColorCount; ++c)
        colors.insert(colors.end(),
                      {map->Colors[c].Red, map->Colors[c].Green, map->Colors[c].Blue});
    return colors;
}

// giflib keeps each sub-block of an extension as a block of its own; put them back together
// as introducer, label, sub-blocks and terminator.
std::vector<std::uint8_t> SerializeExtensions(const ExtensionBlock* blocks, int count) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < count; ++i) {
        const ExtensionBlock& block = blocks[i];
        if (block.Function != CONTINUE_EXT_FUNC_CODE) {
            if (!out.empty())
                out.push_back(0);
            out.push_back(0x21);
            out.push_back(static_cast<std::uint8_t>(block.Function));
        }
        out.push_back(static_cast<std::uint8_t>(block.ByteCount));
        out.insert(out.end(), block.Bytes, block.Bytes + block.ByteCount);
    }
    if (!out.empty())
        out.push_back(0);
    return out;
}

OracleFrame FrameOf(GifFileType* gif, int index) {
    const SavedImage& saved = gif->SavedImages[index];
    const GifImageDesc& d = saved.ImageDesc;
    OracleFrame frame;
    frame.Left = d.Left;
    frame.Top = d.Top;
    frame.Width = d.Width;
    frame.Height = d.Height;
    frame.Interlaced = d.Interlace != 0;
    if (saved.RasterBits != nullptr)
        frame.Pixels.assign(saved.RasterBits, saved.RasterBits + std::size_t(d.Width) * d.Height);
    frame.Colors = ColorsOf(d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap);
    frame.LocalColors = ColorsOf(d.ColorMap);
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(gif, index, &control) == GIF_OK) {
        frame.TransparentIndex = control.TransparentColor;
        frame.Disposal = control.DisposalMode;
        frame.DelayCentiseconds = control.DelayTime;
    }
    frame.Extensions = SerializeExtensions(saved.ExtensionBlocks, saved.ExtensionBlockCount);
    return frame;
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
    result.GlobalColors = ColorsOf(gif->SColorMap);
    for (int i = 0; i < gif->ImageCount; ++i)
        result.Frames.push_back(FrameOf(gif, i));
    result.TrailingExtensions = SerializeExtensions(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    DGifCloseFile(gif, &error);
    return result;
}

} // namespace testsupport
