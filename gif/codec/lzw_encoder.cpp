#include "gif/codec/lzw_encoder.h"

#include "gif/codec/thread_spare.h"

namespace gifimage {

void TLZWEncoder::EmitCode(int code) {
    PackCode(code);
    if (!JustCleared_ && NextCode_ <= CodeLimit_)
        return;
    if (JustCleared_) {
        CodeWidth_ = StartCodeWidth_;
        CodeLimit_ = (1 << StartCodeWidth_) - 1;
        JustCleared_ = false;
    } else {
        ++CodeWidth_;
        // At the widest codes the limit is never passed: the clear comes first.
        CodeLimit_ = CodeWidth_ == kMaxCodeWidth ? 4096 : (1 << CodeWidth_) - 1;
    }
}

void TLZWEncoder::EmitClear() {
    TGIFEncoder::EmitClear();
    CodeTable_->Reset();
    if (Lossy_)
        Lossy_->Reset();
    NextCode_ = ClearCodeValue_ + 2;
}

void TLZWEncoder::EncodePixels() {
    // The thread's table, taken back clean after this frame, also after a failure.
    TThreadSpare<THashTable> spare;
    CodeTable_ = &*spare;
    // A code stream always begins with a clear code.
    EmitClear();
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;
    NextStretch(begin, end);
    // The code of the longest string read so far that the table knows.
    int currentPrefix = CheckedPixel(*begin++);
    // The loop's state lives in locals: the packed bytes it stores could otherwise alias the
    // members and force reloads after every code. It goes back to the members before the last
    // code and before an error.
    TCodeBits codes = Codes_;
    THashTable& table = *CodeTable_;
    const std::uint32_t* const slots = table.Slots();
    const int pixelLimit = PixelLimit_;
    const int clear = ClearCodeValue_;
    int nextCode = NextCode_;
    int width = CodeWidth_;
    int limit = CodeLimit_;
    TLossyMatch* const lossy = Lossy_.get();
    do {
        // A copy of the stretch's bounds, whose addresses the walk does not take.
        const std::uint8_t* const stop = end;
        for (const std::uint8_t* pixel = begin; pixel != stop; ++pixel) {
            const int next = *pixel;
            if (next >= pixelLimit) {
                Codes_ = codes;
                RaiseColorNotInTable();
            }
            const std::int32_t key = currentPrefix << 8 | next;
            const THashTable::TProbe probe = THashTable::Probe(slots, currentPrefix, next);
            if (probe.Found) {
                currentPrefix = THashTable::CodeAt(slots, probe.Slot);
                continue;
            }
            if (lossy != nullptr) {
                if (const int near = lossy->NearCode(currentPrefix, next); near >= 0) {
                    currentPrefix = near;
                    continue;
                }
            }
            codes.Put(currentPrefix, width);
            codes.Next = DrainIfFull(codes.Next);
            // The width grows right after the code sent while the next free code lies beyond it.
            if (nextCode > limit) {
                ++width;
                // At the widest codes the limit is never passed: the clear comes first.
                limit = width == kMaxCodeWidth ? 4096 : (1 << width) - 1;
            }
            currentPrefix = next;
            if (nextCode > kLastTableCode) {
                // The clear goes out at the width in force, and the codes after it start narrow.
                codes.Put(clear, width);
                codes.Next = DrainIfFull(codes.Next);
                table.Reset();
                if (lossy != nullptr)
                    lossy->Reset();
                nextCode = clear + 2;
                width = StartCodeWidth_;
                limit = (1 << width) - 1;
            } else {
                table.StoreAt(probe.Slot, key, static_cast<std::int16_t>(nextCode));
                if (lossy != nullptr)
                    lossy->Added(key >> 8, key & 0xFF, nextCode);
                ++nextCode;
            }
        }
    } while (NextStretch(begin, end));
    Codes_ = codes;
    NextCode_ = nextCode;
    CodeWidth_ = width;
    CodeLimit_ = limit;
    EmitCode(currentPrefix);
    CodeTable_ = nullptr;
}

} // namespace gifimage
