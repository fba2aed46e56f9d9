#include "gif/codec/lzw_encoder.h"

#include <algorithm>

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
    NextCode_ = FirstFreeCode_;
}

void TLZWEncoder::EncodePixels() {
    // The thread's table, taken back clean after this frame, also after a failure.
    TThreadSpare<TChildTable> spare;
    TChildTable& table = *spare;
    table.Start();
    // A code stream always begins with a clear code.
    EmitClear();
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;
    NextStretch(begin, end);
    const auto first = static_cast<std::uint32_t>(CheckedPixel(*begin++));
    TWalk walk{Codes_, first, static_cast<unsigned>(NextCode_), CodeWidth_,
               WidthBoundFor(CodeWidth_)};
    do {
        const std::uint8_t* const valid = FirstInvalidPixel(begin, end);
        for (const std::uint8_t* at = begin; at != valid;)
            if (walk.Full)
                at = EncodeFullStretch(table, walk, at, valid);
            else if (Lossy_)
                at = EncodeStretch<true>(table, walk, at, valid);
            else
                at = EncodeStretch<false>(table, walk, at, valid);
        if (valid != end) {
            HandBack(walk);
            RaiseColorNotInTable();
        }
    } while (NextStretch(begin, end));
    HandBack(walk);
    table.Finish(FirstFreeCode_, NextCode_);
    EmitCode(static_cast<int>(walk.Prefix));
}

template <bool kLossy>
const std::uint8_t* TLZWEncoder::EncodeStretch(TChildTable& table, TWalk& walk,
                                               const std::uint8_t* pixel, const std::uint8_t* end) {
    std::uint16_t* const entries = table.Column(0);
    std::uint32_t* const slots = table.Slots();
    TWalk w = walk;
    for (; pixel != end; ++pixel) {
        const std::uint32_t next = *pixel;
        if (const std::uint32_t child = ChildOf(entries, w.Prefix, next); child != 0) {
            w.Prefix = child;
            continue;
        }
        const auto prefix = static_cast<int>(w.Prefix);
        if constexpr (kLossy) {
            if (const int near = Lossy_->NearCode(prefix, static_cast<int>(next)); near >= 0) {
                w.Prefix = static_cast<std::uint32_t>(near);
                continue;
            }
            Lossy_->Added(prefix, static_cast<int>(next), static_cast<int>(w.NextCode));
        }
        w.Codes.Put(prefix, w.Width);
        const std::uint32_t slot = next << TChildTable::kCodeBits | w.Prefix;
        entries[slot] = static_cast<std::uint16_t>(w.NextCode);
        slots[w.NextCode] = slot;
        ++w.NextCode;
        w.Prefix = next;
        if (w.NextCode > w.WidthBound) [[unlikely]] {
            w = PassWidthBound(table, w);
            if (w.Full) {
                w.Codes.Next = DrainIfFull(w.Codes.Next);
                walk = w;
                return pixel + 1;
            }
        }
        w.Codes.Next = DrainIfFull(w.Codes.Next);
    }
    walk = w;
    return end;
}

const std::uint8_t* TLZWEncoder::EncodeFullStretch(TChildTable& table, TWalk& walk,
                                                   const std::uint8_t* pixel,
                                                   const std::uint8_t* end) {
    const std::uint16_t* const entries = table.Column(0);
    TWalk w = walk;
    const std::uint8_t* windowStart = pixel;
    for (; pixel != end; ++pixel) {
        const std::uint32_t next = *pixel;
        if (const std::uint32_t child = ChildOf(entries, w.Prefix, next); child != 0) {
            w.Prefix = child;
            continue;
        }
        w.Codes.Put(static_cast<int>(w.Prefix), kMaxCodeWidth);
        w.Prefix = next;
        w.Codes.Next = DrainIfFull(w.Codes.Next);
        if (++w.WindowCodes < Full_.Window) [[likely]]
            continue;
        w.WindowPixels += pixel - windowStart;
        windowStart = pixel;
        if (WindowFellShort(w)) {
            StartTableAnew(table, w);
            w.Codes.Next = DrainIfFull(w.Codes.Next);
            walk = w;
            return pixel + 1;
        }
    }
    w.WindowPixels += pixel - windowStart;
    walk = w;
    return end;
}

bool TLZWEncoder::WindowFellShort(TWalk& walk) const {
    const std::int64_t pixels = walk.WindowPixels;
    walk.WindowCodes = 0;
    walk.WindowPixels = 0;
    walk.MostPixels = std::max(walk.MostPixels, pixels);
    return Full_.Keep > 0 && pixels * 8 < walk.MostPixels * Full_.Keep;
}

void TLZWEncoder::StartTableAnew(TChildTable& table, TWalk& walk) {
    walk.Codes.Put(ClearCodeValue_, walk.Width);
    table.Forget(FirstFreeCode_, static_cast<int>(walk.NextCode));
    if (Lossy_)
        Lossy_->Reset();
    walk.NextCode = static_cast<unsigned>(FirstFreeCode_);
    walk.Width = StartCodeWidth_;
    walk.WidthBound = WidthBoundFor(walk.Width);
    walk.Full = false;
}

TLZWEncoder::TWalk TLZWEncoder::PassWidthBound(TChildTable& table, TWalk walk) {
    if (walk.Width < kMaxCodeWidth) {
        ++walk.Width;
        walk.WidthBound = WidthBoundFor(walk.Width);
        return walk;
    }
    // The string just entered took code 4095, which no string may have: the clear goes out at
    // the width in force instead, and the codes after it start narrow. Its entry goes with
    // the others.
    TableFilled_ = true;
    if (Full_.Window == 0) {
        StartTableAnew(table, walk);
        return walk;
    }
    // A table that stays loses that entry alone, and sends no code that needs it: decoders
    // differ in whether they enter a string under 4095.
    --walk.NextCode;
    table.Forget(static_cast<int>(walk.NextCode), static_cast<int>(walk.NextCode) + 1);
    walk.Full = true;
    walk.WindowCodes = 0;
    walk.WindowPixels = 0;
    walk.MostPixels = 0;
    return walk;
}

void TLZWEncoder::HandBack(const TWalk& walk) {
    Codes_ = walk.Codes;
    NextCode_ = static_cast<int>(walk.NextCode);
    CodeWidth_ = walk.Width;
    CodeLimit_ = walk.Width == kMaxCodeWidth ? 4096 : (1 << walk.Width) - 1;
}

} // namespace gifimage
