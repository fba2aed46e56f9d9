#include "gif/codec/rle_encoder.h"

namespace gifimage {

std::int64_t TRLEEncoder::IntegerSqrt(std::int64_t x) {
    if (x < 2)
        return x;
    // Start from a power of two at least as large as the root, then go down Newton's way.
    std::int64_t root = 1;
    for (std::int64_t v = x; v != 0; v /= 4)
        root *= 2;
    for (;;) {
        const std::int64_t next = (root + x / root) / 2;
        if (next == root || next == root + 1)
            return root;
        root = next;
    }
}

std::int64_t TRLEEncoder::TriangleCost(std::int64_t count, std::int64_t limit) {
    // A full series of runs 1 .. limit between two clears.
    const std::int64_t perSeries = limit * (limit + 1) / 2;
    std::int64_t cost = 0;
    while (perSeries <= count) {
        cost += limit;
        count -= perSeries;
    }
    if (count > 0) {
        // The smallest n with n (n + 1) / 2 >= count.
        std::int64_t n = IntegerSqrt(count);
        while (n * (n + 1) >= 2 * count)
            --n;
        while (n * (n + 1) < 2 * count)
            ++n;
        cost += n;
    }
    return cost;
}

void TRLEEncoder::EmitClear() {
    WidenAt_ = WidthStepInit_;
    ClearAt_ = ClearIntervalInit_;
    CodesSinceClear_ = 0;
    LongestTableRun_ = 0;
    TGIFEncoder::EmitClear();
    CodeWidth_ = StartCodeWidth_;
}

void TRLEEncoder::EmitCounted(int code) {
    JustCleared_ = false;
    EmitCode(code);
    ++CodesSinceClear_;
    if (CodesSinceClear_ >= WidenAt_) {
        ++CodeWidth_;
        WidenAt_ += 1 << (CodeWidth_ - 1);
    }
    if (CodesSinceClear_ >= ClearAt_)
        EmitClear();
}

void TRLEEncoder::RestoreClearLimit() {
    ClearAt_ = ClearIntervalInit_;
    if (CodesSinceClear_ >= ClearIntervalInit_)
        EmitClear();
}

void TRLEEncoder::EmitRunAfterClear(std::int64_t count) {
    RaiseClearLimit();
    TableRunPixel_ = RunPixel_;
    std::int64_t n = 1;
    while (count > 0) {
        if (n > count) {
            // The rest is shorter than the next run: an existing entry, which still makes the
            // decoder enter the next longer run.
            ++LongestTableRun_;
            EmitCounted(RunCode(count));
            break;
        }
        // The code the decoder is about to create: a run of n.
        LongestTableRun_ = n;
        EmitCounted(RunCode(n));
        count -= n;
        // A clear sent because the budget ran out starts the series again from a run of 1, now
        // with the plain clear interval.
        n = CodesSinceClear_ == 0 ? 1 : n + 1;
    }
    RestoreClearLimit();
}

void TRLEEncoder::EmitRunByClearOrRepeat(std::int64_t count) {
    // The clear code counts as one more code.
    if (TriangleCost(count, RunCodeBudget_) + 1 < count) {
        EmitClear();
        EmitRunAfterClear(count);
        return;
    }
    for (std::int64_t i = 0; i < count; ++i)
        EmitCounted(RunPixel_);
}

void TRLEEncoder::EmitRunFromTable(std::int64_t count) {
    std::int64_t full = count / LongestTableRun_;
    std::int64_t rest = count % LongestTableRun_;
    std::int64_t extra = rest > 0 ? 1 : 0;
    if (CodesSinceClear_ + full + extra > RunCodeBudget_) {
        // The budget runs out on the way: the rest goes out as growing runs after that clear.
        full = RunCodeBudget_ - CodesSinceClear_;
        rest = count - full * LongestTableRun_;
        extra = TriangleCost(rest, RunCodeBudget_) + 1;
    }
    if (TriangleCost(count, RunCodeBudget_) + 1 < full + extra) {
        EmitClear();
        EmitRunAfterClear(count);
        return;
    }
    RaiseClearLimit();
    const int longest = RunCode(LongestTableRun_);
    for (std::int64_t i = 0; i < full; ++i)
        EmitCounted(longest);
    if (rest > 0) {
        if (JustCleared_)
            EmitRunAfterClear(rest);
        else
            EmitCounted(RunCode(rest));
    }
    RestoreClearLimit();
}

void TRLEEncoder::EmitRun(std::int64_t count) {
    if (count == 1)
        EmitCounted(RunPixel_);
    else if (JustCleared_)
        EmitRunAfterClear(count);
    else if (LongestTableRun_ > 1 && TableRunPixel_ == RunPixel_)
        EmitRunFromTable(count);
    else
        EmitRunByClearOrRepeat(count);
}

void TRLEEncoder::EncodePixels() {
    WidthStepInit_ = ClearCodeValue_ - 1;
    ClearIntervalInit_ = MinCodeSize_ <= 3 ? 9 : ClearCodeValue_ - 2;
    RunCodeBudget_ = 4095 - FirstFreeCode_;
    EmitClear();

    // Runs follow the walk order, so they go on across row ends.
    RunPixel_ = -1;
    std::int64_t run = 0;
    const std::uint8_t* pixel = nullptr;
    const std::uint8_t* end = nullptr;
    while (NextStretch(pixel, end)) {
        for (; pixel != end; ++pixel) {
            const int next = CheckedPixel(*pixel);
            if (next == RunPixel_) {
                ++run;
                continue;
            }
            if (run > 0)
                EmitRun(run);
            RunPixel_ = next;
            run = 1;
        }
    }
    EmitRun(run);
}

} // namespace gifimage
