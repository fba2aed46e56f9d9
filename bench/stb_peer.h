#pragma once
// stb_image, the peer that decodes and composes a whole animation in one call
// (stbi_load_gif_from_memory returns every frame composed onto the logical screen).

#include <stb_image.h>

#include <cstdint>
#include <vector>

namespace benchpeer {

// Frames x logical screen pixels that stb_image composed, or 0 when it refuses the file.
inline std::int64_t ComposeWithStb(const std::vector<std::uint8_t>& bytes) {
    int* delays = nullptr;
    int width = 0, height = 0, frames = 0, channels = 0;
    stbi_uc* pixels = stbi_load_gif_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &delays, &width, &height, &frames, &channels, 4);
    stbi_image_free(pixels);
    stbi_image_free(delays);
    return pixels ? std::int64_t{frames} * width * height : 0;
}

} // namespace benchpeer
