#include "gif/write/lzw_encoder.h"

namespace gifimage {

void TLZWEncoder::EmitCode(int code) {
    TGIFEncoder::EmitCode(code);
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
    NextCode_ = ClearCodeValue_ + 2;
}

void TLZWEncoder::EncodePixels() {
    // The table lives while the pixels are encoded; after a failure it goes with the encoder,
    // which serves only this frame.
    CodeTable_ = std::make_unique<THashTable>();
    // A code stream always begins with a clear code.
    EmitClear();
    CurrentPrefix_ = ReadPixel();
    while (StepCursor()) {
        const int pixel = ReadPixel();
        const std::int32_t key = CurrentPrefix_ << 8 | pixel;
        const int code = CodeTable_->FindCode(key);
        if (code >= 0) {
            CurrentPrefix_ = code;
            continue;
        }
        EmitCode(CurrentPrefix_);
        CurrentPrefix_ = pixel;
        if (NextCode_ > kLastTableCode) {
            EmitClear();
        } else {
            // A string that finds no free slot stays out of the table; its code is used up all
            // the same, as the decoder enters one string for every code it reads.
            CodeTable_->StoreCode(key, static_cast<std::int16_t>(NextCode_));
            ++NextCode_;
        }
    }
    EmitCode(CurrentPrefix_);
    CodeTable_.reset();
}

} // namespace gifimage
