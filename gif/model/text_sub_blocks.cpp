#include "gif/model/text_sub_blocks.h"

#include <algorithm>

#include "gif/base/stream_utils.h"

namespace gifimage {

void WriteTextSubBlocks(host::TStream& stream, const host::TStringList& lines) {
    for (const std::string_view line : lines) {
        std::size_t offset = 0;
        while (offset < line.size()) {
            const std::size_t chunk = std::min<std::size_t>(line.size() - offset, 255);
            WriteByteTo(stream, static_cast<std::uint8_t>(chunk));
            stream.WriteBuffer(line.data() + offset, static_cast<std::int64_t>(chunk));
            offset += chunk;
        }
    }
    WriteByteTo(stream, 0);
}

void ReadTextSubBlocks(host::TStream& stream, host::TStringList& lines) {
    lines.Clear();
    std::uint8_t length = 0;
    char buffer[255];
    while (stream.Read(&length, 1) == 1 && length != 0) {
        ReadExact(stream, buffer, length);
        lines.Add(std::string_view(buffer, length));
    }
}

} // namespace gifimage
