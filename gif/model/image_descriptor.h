#pragma once
// The image descriptor that opens every frame's image in the stream.

#include <cstdint>

namespace gifimage {

#pragma pack(push, 1)
// The ten image descriptor bytes as they stand in the stream (little-endian fields).
struct TImageDescriptor {
    std::uint8_t Separator;
    std::uint16_t Left;
    std::uint16_t Top;
    std::uint16_t Width;
    std::uint16_t Height;
    std::uint8_t PackedByte;
};
#pragma pack(pop)
static_assert(sizeof(TImageDescriptor) == 10);

// Packed byte of the image descriptor.
inline constexpr std::uint8_t idLocalColorTable = 0x80;
inline constexpr std::uint8_t idInterlaced = 0x40;
inline constexpr std::uint8_t idSort = 0x20;
inline constexpr std::uint8_t idReserved = 0x18;
inline constexpr std::uint8_t idColorTableSize = 0x07;

} // namespace gifimage
