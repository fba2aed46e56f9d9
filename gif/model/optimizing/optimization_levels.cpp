#include "gif/model/optimizing/optimization_levels.h"

#include <memory>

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

std::unique_ptr<TGIFDocument> Variant(const TGIFDocument& source, const TWay& way) {
    std::unique_ptr<TGIFDocument> image = source.NewDocument();
    image->Assign(&source);
    image->OnProgress = source.OnProgress;
    Optimize(*image, way.First);
    if (way.Then != 0)
        Optimize(*image, way.Then);
    return image;
}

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
    if (level != 3) {
        Optimize(image, level == 0 ? passes : LevelPasses(level));
        return;
    }
    std::unique_ptr<TGIFDocument> best;
    std::size_t bestSize = 0;
    for (const TWay& way : kWays) {
        std::unique_ptr<TGIFDocument> candidate = Variant(image, way);
        const std::size_t size = EncodedBytes(*candidate).size();
        if (!best || size < bestSize) {
            best = std::move(candidate);
            bestSize = size;
        }
    }
    for (int i = 0; i < best->Frames().ItemCount(); ++i)
        DropInterlaceWhenSmaller(*best->Frames().FrameAt(i));
    image.Assign(best.get());
}

} // namespace gifimage
