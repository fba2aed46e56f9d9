// The plain route of building a frame bitmap: the frame's own indices with the colour table of
// its palette, and the transparency mask when one is due.

#include <cstring>
#include <optional>

#include "gif/model/drawing/frame_rendering.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/raster/dib_writer.h"
#include "gif/raster/frame_mask.h"
#include "host/graphics/bitmap.h"

namespace gifimage {

std::unique_ptr<host::TBitmap> TFrameRendering::BuildPlainBitmap() {
    const int width = Frame_.FrameWidth();
    const int height = Frame_.FrameHeight();
    auto bitmap = std::make_unique<host::TBitmap>();
    TDIBWriter writer(*bitmap, host::pf8bit, width, height, FramePalette());
    std::optional<TFrameMaskBits> mask;
    std::uint8_t transparentIndex = 0;
    if (MaskDue()) {
        mask.emplace(width, height);
        transparentIndex = Frame_.ControlExtension()->TransparentIndex();
    }
    for (int y = 0; y < height; ++y) {
        RowProgress(y, height);
        const std::uint8_t* indices = Frame_.Pixels() + std::int64_t{y} * width;
        std::memcpy(writer.ScanRow(y), indices, static_cast<std::size_t>(width));
        if (mask)
            mask->MarkRow(y, indices, transparentIndex);
    }
    FinishBuild(writer, mask ? &*mask : nullptr);
    return bitmap;
}

} // namespace gifimage
