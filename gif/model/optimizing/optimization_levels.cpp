#include "gif/model/optimizing/optimization_levels.h"

#include <iterator>
#include <memory>

#include "gif/base/messages.h"
#include "gif/model/image.h"
#include "gif/model/optimizing/interlace_choice.h"
#include "gif/model/sub_image.h"
#include "host/core/stream.h"

namespace gifimage {

namespace {

constexpr TOptimizeOptions kLevel1 = OptimizeCleanup | OptimizeColorMaps;
constexpr TOptimizeOptions kLevel2 = kLevel1 | OptimizeMerge | OptimizeCrop;

void Optimize(TGIFImage& image, TOptimizeOptions passes) {
    image.OptimizeImage(passes, reduceNone, ditherNone, 8);
}

// The ways level 3 tries, each one or two runs of OptimizeImage. Merging usually pays, but can
// cost where the repeated pixels broke long runs the encoder liked, which the refinements of
// the merge weigh frame by frame; a second sort after merging drops the colours that only the
// merged pixels used.
struct TWay {
    TOptimizeOptions First;
    TOptimizeOptions Then;
};
constexpr TOptimizeOptions kResort = OptimizeColorMaps | OptimizeCleanup;
constexpr TOptimizeOptions kRefined =
    OptimizeReuseIndex | OptimizeMergeBySize | OptimizeMergeWithScreen;
constexpr TWay kWays[] = {
    {kLevel2 | kRefined | OptimizeLongRuns, kResort | OptimizeGlobalTable},
    {kLevel2 | kRefined, kResort | OptimizeGlobalTable},
    {kLevel2, kResort},
    {kLevel1 | OptimizeCrop, 0},
};

// A copy of source, which tells its warnings to source's handler and its progress to none.
std::unique_ptr<TGIFImage> CopyOf(const TGIFImage& source) {
    auto image = std::make_unique<TGIFImage>();
    image->Assign(&source);
    image->OnProgress = nullptr;
    return image;
}

// The ways of a level.
std::vector<TWay> WaysOf(int level) {
    if (level != 3)
        return {{LevelPasses(level), 0}};
    return {std::begin(kWays), std::end(kWays)};
}

// Tells the running progress of run k of count runs of OptimizeImage to image's handler, as
// its share of one "Optimizing..." from 0 to 100. The runs work on copies: their own start
// and end are not told. An abort the handler raises reaches the run, which stops.
host::TProgressEvent ShareOf(TGIFImage& image, const host::TProgressEvent& handler, int k,
                             int count) {
    if (!handler)
        return nullptr;
    return [&image, handler, k, count](host::TObject*, host::TProgressStage stage,
                                       std::uint8_t percent, bool redrawNow, const host::TRect& r,
                                       const std::string& message) {
        if (stage == host::TProgressStage::psRunning)
            handler(&image, stage, static_cast<std::uint8_t>((k * 100 + percent) / count),
                    redrawNow, r, message);
    };
}

// The candidates of a level, the image as it is among them: a result that writes more bytes
// than the input gained nothing.
std::vector<std::unique_ptr<TGIFImage>> Candidates(TGIFImage& image,
                                                   const host::TProgressEvent& handler, int level) {
    const std::vector<TWay> ways = WaysOf(level);
    int runs = 0;
    for (const TWay& way : ways)
        runs += way.Then != 0 ? 2 : 1;
    std::vector<std::unique_ptr<TGIFImage>> candidates;
    candidates.push_back(CopyOf(image));
    int k = 0;
    for (const TWay& way : ways) {
        std::unique_ptr<TGIFImage> candidate = CopyOf(image);
        for (const TOptimizeOptions passes : {way.First, way.Then})
            if (passes != 0) {
                candidate->OnProgress = ShareOf(image, handler, k++, runs);
                Optimize(*candidate, passes);
            }
        candidate->OnProgress = nullptr;
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

// The smallest candidate as written; the first of several, so the image as it was unless
// something is smaller.
TGIFImage& Smallest(const std::vector<std::unique_ptr<TGIFImage>>& candidates) {
    TGIFImage* best = nullptr;
    std::size_t bestSize = 0;
    for (const auto& candidate : candidates) {
        const std::size_t size = EncodedBytes(*candidate).size();
        if (best == nullptr || size < bestSize) {
            best = candidate.get();
            bestSize = size;
        }
    }
    return *best;
}

// While a level works the caller's handlers are put aside, and back at the end: copying an
// image tells its own progress to the source's handler, and leaves the copy without any.
class THandlersAside {
public:
    explicit THandlersAside(TGIFImage& image)
        : Image_(image), Progress_(image.OnProgress), Warning_(image.OnGIFWarning) {
        image.OnProgress = nullptr;
    }
    ~THandlersAside() {
        Image_.OnProgress = Progress_;
        Image_.OnGIFWarning = Warning_;
    }
    THandlersAside(const THandlersAside&) = delete;
    THandlersAside& operator=(const THandlersAside&) = delete;

    const host::TProgressEvent& Progress() const { return Progress_; }
    void Report(host::TProgressStage stage, int percent) const {
        if (Progress_)
            Progress_(&Image_, stage, static_cast<std::uint8_t>(percent), false, host::TRect{},
                      messages::sProgressOptimizing);
    }

private:
    TGIFImage& Image_;
    const host::TProgressEvent Progress_;
    const TGIFWarningEvent Warning_;
};

} // namespace

TOptimizeOptions LevelPasses(int level) {
    return level <= 1 ? kLevel1 : kLevel2;
}

std::vector<std::uint8_t> EncodedBytes(TGIFImage& image) {
    host::TMemoryStream stream;
    image.SaveToStream(stream);
    return stream.Bytes();
}

void OptimizeAtLevel(TGIFImage& image, int level, TOptimizeOptions passes) {
    if (level == 0) {
        Optimize(image, passes);
        return;
    }
    if (image.Empty())
        return;
    const THandlersAside handlers(image);
    handlers.Report(host::TProgressStage::psStarting, 0);
    try {
        // The image changes only at the end, once: an abort before leaves it as it was.
        std::vector<std::unique_ptr<TGIFImage>> candidates =
            Candidates(image, handlers.Progress(), level);
        if (level == 3)
            for (auto& candidate : candidates) {
                const int imageIndexBits = candidate->MaxIndexBits();
                for (int i = 0; i < candidate->Frames().ItemCount(); ++i)
                    DropInterlaceWhenSmaller(*candidate->Frames().FrameAt(i), imageIndexBits);
            }
        image.Assign(&Smallest(candidates));
    } catch (...) {
        handlers.Report(host::TProgressStage::psEnding, 0);
        throw;
    }
    handlers.Report(host::TProgressStage::psEnding, 100);
}

} // namespace gifimage
