#include "gif/codec/lzw_encoder.h"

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
    // The table lives while the pixels are encoded; after a failure it goes with the encoder,
    // which serves only this frame.
    CodeTable_ = std::make_unique<THashTable>();
    // A code stream always begins with a clear code.
    EmitClear();
    const std::uint8_t* pixel = nullptr;
    const std::uint8_t* end = nullptr;
    NextStretch(pixel, end);
    // The code of the longest string read so far that the table knows.
    int currentPrefix = CheckedPixel(*pixel++);
    do {
        for (; pixel != end; ++pixel) {
            const int next = CheckedPixel(*pixel);
            const std::int32_t key = currentPrefix << 8 | next;
            const int slot = CodeTable_->LookUp(key);
            if (CodeTable_->Holds(slot)) {
                currentPrefix = CodeTable_->CodeAt(slot);
                continue;
            }
            if (Lossy_) {
                const int near = Lossy_->NearCode(currentPrefix, next);
                if (near >= 0) {
                    currentPrefix = near;
                    continue;
                }
            }
            EmitCode(currentPrefix);
            currentPrefix = next;
            if (NextCode_ > kLastTableCode) {
                EmitClear();
            } else {
                CodeTable_->StoreAt(slot, key, static_cast<std::int16_t>(NextCode_));
                if (Lossy_)
                    Lossy_->Added(key >> 8, key & 0xFF, NextCode_);
                ++NextCode_;
            }
        }
    } while (NextStretch(pixel, end));
    EmitCode(currentPrefix);
    CodeTable_.reset();
}

} // namespace gifimage
