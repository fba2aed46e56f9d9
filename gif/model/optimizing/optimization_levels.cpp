#include "gif/model/optimizing/optimization_levels.h"

#include <memory>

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

// A copy of source, which tells its progress and warnings to source's handlers.
std::unique_ptr<TGIFImage> CopyOf(const TGIFImage& source) {
    auto image = std::make_unique<TGIFImage>();
    image->Assign(&source);
    return image;
}

std::unique_ptr<TGIFImage> Variant(const TGIFImage& source, const TWay& way) {
    std::unique_ptr<TGIFImage> image = CopyOf(source);
    Optimize(*image, way.First);
    if (way.Then != 0)
        Optimize(*image, way.Then);
    return image;
}

// The candidates of a level, the image as it is among them: a result that writes more bytes
// than the input gained nothing.
std::vector<std::unique_ptr<TGIFImage>> Candidates(const TGIFImage& image, int level) {
    std::vector<std::unique_ptr<TGIFImage>> candidates;
    candidates.push_back(CopyOf(image));
    if (level != 3) {
        candidates.push_back(CopyOf(image));
        Optimize(*candidates.back(), LevelPasses(level));
        return candidates;
    }
    for (const TWay& way : kWays)
        candidates.push_back(Variant(image, way));
    return candidates;
}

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
    std::vector<std::unique_ptr<TGIFImage>> candidates = Candidates(image, level);
    if (level == 3)
        for (auto& candidate : candidates) {
            const int imageIndexBits = candidate->MaxIndexBits();
            for (int i = 0; i < candidate->Frames().ItemCount(); ++i)
                DropInterlaceWhenSmaller(*candidate->Frames().FrameAt(i), imageIndexBits);
        }
    // The first of the smallest: the image as it was unless something is smaller.
    TGIFImage* best = nullptr;
    std::size_t bestSize = 0;
    for (const auto& candidate : candidates) {
        const std::size_t size = EncodedBytes(*candidate).size();
        if (best == nullptr || size < bestSize) {
            best = candidate.get();
            bestSize = size;
        }
    }
    // Copying takes the handlers of its source; the caller's stay.
    const host::TProgressEvent progress = image.OnProgress;
    const TGIFWarningEvent warning = image.OnGIFWarning;
    image.Assign(best);
    image.OnProgress = progress;
    image.OnGIFWarning = warning;
}

} // namespace gifimage
