#include "gif/model/optimizing/optimization_levels.h"

#include <iterator>
#include <memory>

#include "gif/base/messages.h"
#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/optimizing/interlace_choice.h"
#include "gif/model/optimizing/optimize_image.h"
#include "gif/model/saving/image_writer.h"
#include "host/core/stream.h"

namespace gifimage {

namespace {

constexpr TOptimizeOptions kLevel1 = OptimizeCleanup | OptimizeColorMaps;
constexpr TOptimizeOptions kLevel2 = kLevel1 | OptimizeMerge | OptimizeCrop;

void Optimize(TGIFDocument& image, TOptimizeOptions passes) {
    OptimizeImage(image, passes, reduceNone);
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

// The image that bytes, as EncodedBytes wrote them, hold. Written and read back rather than
// copied: writing and reading keep everything a file holds, extensions after the last picture
// too.
void Decode(TGIFDocument& image, const std::vector<std::uint8_t>& bytes) {
    host::TMemoryStream stream;
    stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    image.LoadFromStream(stream);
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
host::TProgressEvent ShareOf(TGIFDocument& image, const host::TProgressEvent& handler, int k,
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

// The smallest encoding that the ways of the level make of the image written as original;
// original itself unless a way writes fewer bytes, so that no level makes a file larger. Each
// way works on an image of its own, made one at a time, and the image stays as it is.
std::vector<std::uint8_t> SmallestEncoding(TGIFDocument& image, const host::TProgressEvent& handler,
                                           int level, const std::vector<std::uint8_t>& original) {
    const std::vector<TWay> ways = WaysOf(level);
    int runs = 0;
    for (const TWay& way : ways)
        runs += way.Then != 0 ? 2 : 1;
    std::vector<std::uint8_t> best = original;
    int k = 0;
    for (const TWay& way : ways) {
        const std::unique_ptr<TGIFDocument> candidate = image.NewDocument();
        Decode(*candidate, original);
        for (const TOptimizeOptions passes : {way.First, way.Then})
            if (passes != 0) {
                candidate->OnProgress = ShareOf(image, handler, k++, runs);
                Optimize(*candidate, passes);
            }
        candidate->OnProgress = nullptr;
        if (level == 3) {
            const int imageIndexBits = candidate->MaxIndexBits();
            for (int i = 0; i < candidate->Frames().ItemCount(); ++i)
                DropInterlaceWhenSmaller(*candidate->Frames().FrameAt(i), imageIndexBits);
        }
        std::vector<std::uint8_t> bytes = EncodedBytes(*candidate);
        if (bytes.size() < best.size())
            best = std::move(bytes);
    }
    return best;
}

// While a level works the caller's handlers are put aside, and back at the end: copying an
// image tells its own progress to the source's handler, and leaves the copy without any.
class THandlersAside {
public:
    explicit THandlersAside(TGIFDocument& image)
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
    TGIFDocument& Image_;
    const host::TProgressEvent Progress_;
    const TGIFWarningEvent Warning_;
};

} // namespace

TOptimizeOptions LevelPasses(int level) {
    return level <= 1 ? kLevel1 : kLevel2;
}

std::vector<std::uint8_t> EncodedBytes(TGIFDocument& image) {
    host::TMemoryStream stream;
    SaveImage(image, stream);
    return stream.Bytes();
}

void OptimizeAtLevel(TGIFDocument& image, int level, TOptimizeOptions passes) {
    if (level == 0) {
        Optimize(image, passes);
        return;
    }
    if (image.Empty())
        return;
    const THandlersAside handlers(image);
    handlers.Report(host::TProgressStage::psStarting, 0);
    try {
        const std::vector<std::uint8_t> original = EncodedBytes(image);
        // The image changes only at the end, once: an abort before leaves it as it was.
        const std::vector<std::uint8_t> best =
            SmallestEncoding(image, handlers.Progress(), level, original);
        if (best.size() < original.size())
            Decode(image, best);
    } catch (...) {
        handlers.Report(host::TProgressStage::psEnding, 0);
        throw;
    }
    handlers.Report(host::TProgressStage::psEnding, 100);
}

} // namespace gifimage
