#include "gif/model/optimizing/optimization_levels.h"

#include <memory>

#include "gif/model/image.h"
#include "host/core/stream.h"

namespace gifimage {

namespace {

constexpr TOptimizeOptions kLevel1 = OptimizeCleanup | OptimizeColorMaps;
constexpr TOptimizeOptions kLevel2 = kLevel1 | OptimizeMerge | OptimizeCrop;

void Optimize(TGIFImage& image, TOptimizeOptions passes) {
    image.OptimizeImage(passes, reduceNone, ditherNone, 8);
}

// The ways level 3 tries. Merging usually pays, but can cost where the repeated pixels broke
// long runs the encoder liked; a second sort after merging drops the colours that only the
// merged pixels used and puts the transparent colour first.
std::unique_ptr<TGIFImage> Variant(const TGIFImage& source, int way) {
    auto image = std::make_unique<TGIFImage>();
    image->Assign(&source);
    image->OnProgress = source.OnProgress;
    switch (way) {
    case 0:
        Optimize(*image, kLevel2);
        Optimize(*image, OptimizeColorMaps | OptimizeCleanup);
        break;
    case 1:
        Optimize(*image, kLevel2);
        break;
    default:
        Optimize(*image, kLevel1 | OptimizeCrop);
        break;
    }
    return image;
}

constexpr int kVariants = 3;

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
    if (level != 3) {
        Optimize(image, level == 0 ? passes : LevelPasses(level));
        return;
    }
    std::unique_ptr<TGIFImage> best;
    std::size_t bestSize = 0;
    for (int way = 0; way < kVariants; ++way) {
        std::unique_ptr<TGIFImage> candidate = Variant(image, way);
        const std::size_t size = EncodedBytes(*candidate).size();
        if (!best || size < bestSize) {
            best = std::move(candidate);
            bestSize = size;
        }
    }
    image.Assign(best.get());
}

} // namespace gifimage
