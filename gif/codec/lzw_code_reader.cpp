#include "gif/codec/lzw_code_reader.h"

#include <algorithm>

#include "gif/base/messages.h"

namespace gifimage {

namespace {

// A code load reads a word from the byte of its first bit; these bytes past the data are zeroed.
constexpr std::size_t kWordBytes = 8;

} // namespace

TLZWCodeReader::TLZWCodeReader(host::TStream& stream, const TWarn& warn, std::uint8_t* buffer)
    : Stream_(stream), Warn_(warn), Data_(buffer) {
    std::fill_n(Data_, kWordBytes, std::uint8_t{0});
}

int TLZWCodeReader::Read(int width) {
    if (Position_ + width > FastLimit_ && !Prepare(width))
        return RunOut();
    const auto code = static_cast<int>(CodeAt(Data_, Position_, (std::uint32_t{1} << width) - 1));
    Position_ += width;
    return code;
}

// Makes the next code's bits ready; false when the data has none left for it.
bool TLZWCodeReader::Prepare(int width) {
    while (Position_ + width > BitsFilled() && ReadChunk()) {
    }
    if (ShortBlock_ && !ShortBlockWarned_ && Position_ + width > ShortBlockStart_) {
        ShortBlockWarned_ = true;
        if (Warn_)
            Warn_(messages::sOutOfData);
        SetFastLimit();
    }
    return Position_ + width <= BitsFilled();
}

// Drops the bytes used up and appends sub-blocks up to a chunk; false when none was left.
bool TLZWCodeReader::ReadChunk() {
    if (TerminatorRead_ || StreamEnded_)
        return false;
    const std::size_t used = std::min<std::size_t>(Position_ >> 3, Filled_);
    std::memmove(Data_, Data_ + used, Filled_ - used);
    Filled_ -= used;
    Position_ -= std::uint64_t{8} * used;
    bool read = false;
    while (Filled_ < kChunk && ReadBlock())
        read = true;
    std::fill_n(Data_ + Filled_, kWordBytes, std::uint8_t{0});
    SetFastLimit();
    return read;
}

// Appends the next sub-block's bytes; false at the terminator or at the stream's end.
bool TLZWCodeReader::ReadBlock() {
    if (TerminatorRead_ || StreamEnded_)
        return false;
    int length = NextLength_;
    NextLength_ = -1;
    if (length < 0) {
        std::uint8_t byte = 0;
        if (Stream_.Read(&byte, 1) != 1) {
            StreamEnded_ = true;
            return false;
        }
        length = byte;
    }
    if (length == 0) {
        TerminatorRead_ = true;
        return false;
    }
    // The next sub-block's length byte comes along with this one's bytes.
    std::uint8_t* const block = Data_ + Filled_;
    const auto got =
        static_cast<int>(std::clamp<std::int64_t>(Stream_.Read(block, length + 1), 0, length + 1));
    if (got > length) {
        NextLength_ = block[length];
    } else {
        StreamEnded_ = true;
        // A length beyond the end of the stream: the bytes that are there are still decoded.
        if (got < length) {
            ShortBlock_ = true;
            ShortBlockStart_ = BitsFilled();
        }
    }
    Filled_ += static_cast<std::size_t>(std::min(got, length));
    return true;
}

int TLZWCodeReader::RunOut() {
    // Codes asked for after the terminator once its bits are used up: the data ended before
    // its end code.
    if (TerminatorRead_ && Position_ == BitsFilled() && Warn_)
        Warn_(messages::sDecodeTooFewBits);
    // A code cut short by the end of the data is dropped, not completed with bits that are not
    // part of it.
    Position_ = BitsFilled();
    return -1;
}

void TLZWCodeReader::SkipRest() {
    Filled_ = 0;
    while (ReadBlock())
        Filled_ = 0;
    // A sub-block cut short after the end code loses no pixel, but the file is damaged all
    // the same: say so, as for data cut short before it.
    if (ShortBlock_ && !ShortBlockWarned_) {
        ShortBlockWarned_ = true;
        if (Warn_)
            Warn_(messages::sOutOfData);
    }
    Position_ = 0;
    SetFastLimit();
}

// A loop that takes codes itself stops where the bytes end, and before a short sub-block whose
// warning is still due.
void TLZWCodeReader::SetFastLimit() {
    FastLimit_ =
        ShortBlock_ && !ShortBlockWarned_ ? std::min(BitsFilled(), ShortBlockStart_) : BitsFilled();
}

} // namespace gifimage
