#include "gif/model/optimizing/backdrop_check.h"

#include <algorithm>
#include <cstdint>

#include "gif/model/graphic_control_extension.h"
#include "gif/model/image.h"
#include "gif/model/optimizing/frame_merging.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/sub_image.h"

namespace gifimage {

namespace {

// Passes played at most before an animation is taken not to settle.
constexpr int kMaximumPasses = 6;

// One byte per screen pixel: 1 where the backdrop shows.
using TMask = std::vector<std::uint8_t>;

class TBackdropPlayer {
public:
    explicit TBackdropPlayer(TGIFImage& image)
        : Image_(image), Width_(image.Width()), Height_(image.Height()),
          Candidate_(static_cast<std::size_t>(image.Frames().ItemCount()), false) {
        const int n = image.Frames().ItemCount();
        for (int i = 0; i + 1 < n; ++i) {
            const int next = DisposalOf(*image.Frames().FrameAt(i + 1));
            Candidate_[static_cast<std::size_t>(i)] =
                DisposalOf(*image.Frames().FrameAt(i)) == DisposalRestoreBackground &&
                !image.Frames().FrameAt(i + 1)->IsEmpty() &&
                (next == DisposalUnspecified || next == DisposalKeep ||
                 next == DisposalRestoreBackground);
        }
    }

    std::vector<bool> Play() {
        const int loopStart = std::max(LoopStartFrame(Image_), 0);
        TMask mask(static_cast<std::size_t>(Width_) * Height_, 1);
        std::vector<TMask> starts;
        mask = PlayPass(std::move(mask), 0);
        for (int pass = 1; pass < kMaximumPasses; ++pass) {
            if (std::find(starts.begin(), starts.end(), mask) != starts.end())
                return Candidate_;
            starts.push_back(mask);
            mask = PlayPass(std::move(mask), loopStart);
        }
        return std::vector<bool>(Candidate_.size(), false);
    }

private:
    // The frame's area clipped to the screen, in screen coordinates.
    host::TRect Area(const TGIFSubImage& frame) const {
        const host::TRect r = frame.FrameBounds();
        return host::TRect{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, Width_),
                           std::min(r.Bottom, Height_)};
    }

    static bool Opaque(TGIFSubImage& frame, int x, int y) {
        const host::TRect r = frame.FrameBounds();
        if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom)
            return false;
        const std::uint8_t pixel = frame.RowPointer(y - r.Top)[x - r.Left];
        return !frame.HasTransparency() || pixel != frame.ControlExtension()->TransparentIndex();
    }

    std::uint8_t& At(TMask& mask, int x, int y) const {
        return mask[static_cast<std::size_t>(y) * Width_ + x];
    }

    void Draw(TMask& mask, TGIFSubImage& frame) const {
        const host::TRect a = Area(frame);
        for (int y = a.Top; y < a.Bottom; ++y)
            for (int x = a.Left; x < a.Right; ++x)
                if (Opaque(frame, x, y))
                    At(mask, x, y) = 0;
    }

    // Whether every pixel of frame's area that next leaves alone shows the backdrop.
    bool NextLeavesOnlyBackdrop(TMask& mask, TGIFSubImage& frame, TGIFSubImage& next) const {
        const host::TRect a = Area(frame);
        for (int y = a.Top; y < a.Bottom; ++y)
            for (int x = a.Left; x < a.Right; ++x)
                if (At(mask, x, y) == 0 && !Opaque(next, x, y))
                    return false;
        return true;
    }

    void Dispose(TMask& mask, const TGIFSubImage& frame, const TMask& before) const {
        const int disposal = DisposalOf(frame);
        if (disposal == DisposalRestorePrevious) {
            mask = before;
        } else if (disposal == DisposalRestoreBackground) {
            const host::TRect a = Area(frame);
            for (int y = a.Top; y < a.Bottom; ++y)
                std::fill_n(&At(mask, a.Left, y), std::max(a.Width(), 0), 1);
        }
    }

    // One pass as a painter plays it, from frame start to the last frame or the first empty
    // one; answers the mask the pass leaves.
    TMask PlayPass(TMask mask, int start) {
        const int n = Image_.Frames().ItemCount();
        for (int i = start; i < n; ++i) {
            TGIFSubImage& frame = *Image_.Frames().FrameAt(i);
            if (frame.IsEmpty())
                break;
            const TMask before = DisposalOf(frame) == DisposalRestorePrevious ? mask : TMask{};
            Draw(mask, frame);
            std::vector<bool>::reference candidate = Candidate_[static_cast<std::size_t>(i)];
            if (candidate)
                candidate = NextLeavesOnlyBackdrop(mask, frame, *Image_.Frames().FrameAt(i + 1));
            Dispose(mask, frame, before);
        }
        return mask;
    }

    TGIFImage& Image_;
    const int Width_;
    const int Height_;
    std::vector<bool> Candidate_;
};

} // namespace

std::vector<bool> BackgroundRestoresThatShowNothing(TGIFImage& image) {
    return TBackdropPlayer(image).Play();
}

} // namespace gifimage
