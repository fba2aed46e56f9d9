#pragma once
// TLZWCodeReader: the codes of a frame's coded data. The data is a run of sub-blocks (a length
// byte of 1 to 255, that many bytes, a zero length byte at the end) whose bytes form one bit
// stream, codes packed least significant bit first across byte and sub-block boundaries. The
// reader joins the bytes of many sub-blocks at a time into one buffer, so that a decoding loop
// can take codes from it with one load each and no boundary in between.

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>

#include "host/core/stream.h"

namespace gifimage {

class TLZWCodeReader {
public:
    using TWarn = std::function<void(const char* message)>;

    // Bytes of sub-blocks joined in the buffer at a time: 64 full sub-blocks.
    static constexpr std::size_t kChunk = 64 * 255;
    // Room for a chunk, the next sub-block's length byte read along with the last one, a
    // word's load past the last byte, and the few bytes a refill keeps from before.
    static constexpr std::size_t kBufferSize = kChunk + 256 + 16;

    // Reads the sub-blocks at the stream's position into buffer (kBufferSize bytes).
    TLZWCodeReader(host::TStream& stream, const TWarn& warn, std::uint8_t* buffer);

    // The next code of width bits (at most 12), or -1 when the data has run out.
    int Read(int width);

    // Where the codes stand, for a loop that takes them itself: the bit at Position() of
    // Data(), counted from the lowest bit of its first byte, is the next one. A loop may take
    // codes up to FastLimit() bits, and stores its position back with SetPosition.
    const std::uint8_t* Data() const { return Data_; }
    std::uint64_t Position() const { return Position_; }
    std::uint64_t FastLimit() const { return FastLimit_; }
    void SetPosition(std::uint64_t position) { Position_ = position; }

    // Reads the remaining sub-blocks through the terminator without using them.
    void SkipRest();

    // The code at bit position in data, mask its width's bits; data holds a word's bytes
    // past the position.
    static std::uint32_t CodeAt(const std::uint8_t* data, std::uint64_t position,
                                std::uint32_t mask) {
        std::uint64_t word = 0;
        std::memcpy(&word, data + (position >> 3), sizeof word);
        if constexpr (std::endian::native == std::endian::big)
            word = __builtin_bswap64(word);
        return static_cast<std::uint32_t>(word >> (position & 7)) & mask;
    }

private:
    bool Prepare(int width);
    bool ReadChunk();
    bool ReadBlock();
    int RunOut();
    void SetFastLimit();
    std::uint64_t BitsFilled() const { return std::uint64_t{8} * Filled_; }

    host::TStream& Stream_;
    const TWarn& Warn_;
    std::uint8_t* const Data_;
    // Bytes of data in the buffer, and the bit position of the next code in it.
    std::size_t Filled_ = 0;
    std::uint64_t Position_ = 0;
    std::uint64_t FastLimit_ = 0;
    // The next sub-block's length byte when it was read along with the previous one, else -1.
    int NextLength_ = -1;
    bool TerminatorRead_ = false;
    bool StreamEnded_ = false;
    // A sub-block cut short by the end of the stream starts at this bit position in the buffer.
    // Its warning is given when the codes first reach it, or when the rest is skipped, as for
    // data read one sub-block at a time, so that warnings keep their order with the errors
    // of the codes before it.
    bool ShortBlock_ = false;
    bool ShortBlockWarned_ = false;
    std::uint64_t ShortBlockStart_ = 0;
};

} // namespace gifimage
