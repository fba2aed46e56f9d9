#include "gif/base/stream_utils.h"

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"

namespace gifimage {

void WriteByteTo(host::TStream& stream, std::uint8_t value) {
    stream.WriteBuffer(&value, 1);
}

std::uint8_t ReadByteFrom(host::TStream& stream) {
    std::uint8_t value = 0;
    if (stream.Read(&value, 1) != 1)
        return 0;
    return value;
}

void ReadExact(host::TStream& stream, void* buffer, std::int64_t count) {
    if (stream.Read(buffer, count) != count)
        RaiseGIFError(messages::sOutOfData);
}

bool NextBlockByte(host::TStream& stream, std::uint8_t& byte) {
    do {
        if (stream.Read(&byte, 1) != 1)
            return false;
    } while (byte == 0);
    return true;
}

int BitsForColorCount(int count) {
    if (count <= 0)
        return 0;
    int bits = 1;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

} // namespace gifimage
