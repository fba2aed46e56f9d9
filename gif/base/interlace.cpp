#include "gif/base/interlace.h"

namespace gifimage {

namespace {

constexpr int kPassStart[] = {0, 4, 2, 1};
constexpr int kPassStep[] = {8, 8, 4, 2};

} // namespace

TInterlacedRows::TInterlacedRows(int height) : Height_(height) {
    SkipPastBottom();
}

void TInterlacedRows::Next() {
    Row_ += kPassStep[Pass_];
    SkipPastBottom();
}

void TInterlacedRows::SkipPastBottom() {
    // A pass whose start row is not above the bottom has no rows: a frame of height 3 is stored
    // as rows 0, 2, 1 and one of height 1 as row 0 alone.
    while (Pass_ < kPassCount && Row_ >= Height_) {
        ++Pass_;
        if (Pass_ < kPassCount)
            Row_ = kPassStart[Pass_];
    }
}

} // namespace gifimage
