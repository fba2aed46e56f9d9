#include "gif/model/lzw_decoder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gif/model/gif_exception.h"
#include "gif/model/messages.h"
#include "gif/model/stream_utils.h"

namespace gifimage {

namespace {

constexpr int kTableSize = 4096;
constexpr int kMaxCodeSize = 11;

class Decoder {
public:
    Decoder(host::TStream& stream, int codeSize, const std::function<void(const char*)>& warn)
        : Stream_(stream), Warn_(warn), CodeSize_(codeSize), Clear_(1 << codeSize),
          End_(Clear_ + 1), Width_(codeSize + 1), Limit_(2 * Clear_), Next_(Clear_ + 2),
          Prefix_(kTableSize), Suffix_(kTableSize), Stack_(2 * kTableSize) {}

    // The next colour index, or -1 (data ran out) / -2 (end code met).
    int NextPixelValue() {
        if (Top_ > 0)
            return Stack_[--Top_];
        return ExpandNextCode();
    }

    // Reads the rest of the coded data through its terminator.
    void SkipToTerminator() {
        if (Terminated_)
            return;
        std::uint8_t length = 0;
        while (Stream_.Read(&length, 1) == 1 && length != 0)
            Stream_.Seek(length, host::TSeekOrigin::soCurrent);
        Terminated_ = true;
    }

private:
    // The next code of the given width; -1 when the data has run out. Codes run on across
    // sub-blocks: the last two bytes of a sub-block are carried in front of the next one, so a
    // code always comes from at most three buffered bytes.
    int ReadCode(int width) {
        if (Primed_) {
            // Every code stream is decoded as if it began with a clear code.
            Primed_ = false;
            return Clear_;
        }
        if (CurrentBit_ + width >= LastBit_) {
            if (Terminated_) {
                if (CurrentBit_ >= LastBit_)
                    Warn_(messages::sDecodeTooFewBits);
                return -1;
            }
            Buffer_[0] = Buffer_[LastByte_ - 2];
            Buffer_[1] = Buffer_[LastByte_ - 1];
            std::uint8_t length = 0;
            if (Stream_.Read(&length, 1) != 1)
                return -1;
            if (length == 0) {
                Terminated_ = true;
            } else {
                const std::int64_t left = Stream_.Size() - Stream_.Position();
                if (length > left) {
                    Warn_(messages::sOutOfData);
                    length = static_cast<std::uint8_t>(std::max<std::int64_t>(left, 0));
                }
                if (length != 0)
                    ReadExact(Stream_, Buffer_ + 2, length);
            }
            LastByte_ = 2 + length;
            CurrentBit_ = CurrentBit_ - LastBit_ + 16;
            LastBit_ = (2 + length) * 8;
        }
        const int byte = CurrentBit_ / 8;
        const std::uint32_t bits = Buffer_[byte] | std::uint32_t{Buffer_[byte + 1]} << 8 |
                                   std::uint32_t{Buffer_[byte + 2]} << 16;
        const int code = static_cast<int>((bits >> (CurrentBit_ % 8)) & ((1u << width) - 1));
        CurrentBit_ += width;
        return code;
    }

    int ExpandNextCode() {
        if (EndMet_)
            return -2;
        int code = ReadCode(Width_);
        if (code < 0)
            return code;
        if (code == Clear_) {
            for (int i = 0; i < Clear_; ++i) {
                Prefix_[i] = 0;
                Suffix_[i] = i;
            }
            std::fill(Prefix_.begin() + Clear_, Prefix_.end(), 0);
            std::fill(Suffix_.begin() + Clear_, Suffix_.end(), 0);
            Width_ = CodeSize_ + 1;
            Limit_ = 2 * Clear_;
            Next_ = Clear_ + 2;
            Top_ = 0;
            do {
                code = ReadCode(Width_);
                First_ = Previous_ = code;
            } while (code == Clear_);
            return code;
        }
        if (code == End_) {
            EndMet_ = true;
            SkipToTerminator();
            return -2;
        }
        const int incoming = code;
        if (code >= Next_) {
            Stack_[Top_++] = First_;
            code = Previous_;
        }
        // A chain longer than the table can only come from corrupt data.
        int steps = 0;
        while (code >= Clear_) {
            if (code >= kTableSize || Prefix_[code] == code || ++steps > kTableSize)
                RaiseGIFError(messages::sDecodeCircular);
            Stack_[Top_++] = Suffix_[code];
            code = Prefix_[code];
        }
        First_ = Suffix_[code];
        Stack_[Top_++] = First_;
        if (Next_ <= kTableSize - 1) {
            Prefix_[Next_] = Previous_;
            Suffix_[Next_] = First_;
            ++Next_;
            if (Next_ >= Limit_ && Limit_ <= kTableSize - 1) {
                Limit_ *= 2;
                ++Width_;
            }
        }
        Previous_ = incoming;
        return Stack_[--Top_];
    }

    host::TStream& Stream_;
    const std::function<void(const char*)>& Warn_;
    int CodeSize_, Clear_, End_, Width_, Limit_, Next_;
    std::vector<int> Prefix_, Suffix_, Stack_;
    int Top_ = 0;
    int First_ = 0, Previous_ = 0;
    // Two carried bytes, a sub-block, and slack so a three-byte read never leaves the array.
    std::uint8_t Buffer_[2 + 255 + 2] = {};
    int CurrentBit_ = 0, LastBit_ = 0, LastByte_ = 2;
    bool Terminated_ = false, Primed_ = true, EndMet_ = false;
};

// The rows of an interlaced frame: every 8th from 0, every 8th from 4, every 4th from 2, every
// 2nd from 1.
template <class RowFn> void ForEachRow(int height, bool interlaced, RowFn&& row) {
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            if (!row(y))
                return;
        return;
    }
    static constexpr int kStart[] = {0, 4, 2, 1};
    static constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            if (!row(y))
                return;
}

} // namespace

void DecodeLZWPixels(host::TStream& stream, const TLZWTarget& target,
                     const std::function<void(const char* message)>& warn) {
    std::memset(target.Pixels, target.Fill,
                static_cast<std::size_t>(std::int64_t{target.Width} * target.Height));
    std::uint8_t codeSize = 0;
    if (stream.Read(&codeSize, 1) != 1)
        return;
    if (codeSize > kMaxCodeSize)
        RaiseGIFError(messages::sBadCodeSize);
    Decoder decoder(stream, codeSize, warn);
    bool complete = true;
    ForEachRow(target.Height, target.Interlaced, [&](int y) {
        std::uint8_t* row = target.Pixels + std::int64_t{y} * target.Width;
        for (int x = 0; x < target.Width; ++x) {
            const int value = decoder.NextPixelValue();
            if (value < 0) {
                complete = false;
                return false;
            }
            row[x] = static_cast<std::uint8_t>(value);
        }
        return true;
    });
    decoder.NextPixelValue();
    // More data than pixels: skip it, so the blocks after this frame are still read.
    if (complete)
        decoder.SkipToTerminator();
}

} // namespace gifimage
