#include "gif/reduce/dither_engines.h"

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/color/diffusion_kernels.h"
#include "gif/color/floyd_steinberg_ditherer.h"

namespace gifimage {

std::unique_ptr<TDitherEngine> MakeDitherEngine(TDitherMethod method, int rowWidth,
                                                TColorLookup& lookup) {
    switch (method) {
    case ditherNone:
        return std::make_unique<TDitherEngine>(rowWidth, lookup);
    case ditherFloydSteinberg:
        return std::make_unique<TFloydSteinbergDitherer>(rowWidth, lookup);
    case ditherStucki:
        return std::make_unique<TStuckiDitherer>(rowWidth, lookup);
    case ditherSierra:
        return std::make_unique<TSierraDitherer>(rowWidth, lookup);
    case ditherJarvisJudiceNinke:
        return std::make_unique<TJaJuNiDitherer>(rowWidth, lookup);
    case ditherStevensonArce:
        return std::make_unique<TSteveArcheDitherer>(rowWidth, lookup);
    case ditherBurkes:
        return std::make_unique<TBurkesDitherer>(rowWidth, lookup);
    }
    RaiseGIFError(messages::sInvalidDither);
}

void MapRowLeavingOut(TDitherEngine& engine, const std::uint8_t* bgrRow,
                      const std::uint8_t* leftOut, std::uint8_t leftOutIndex,
                      std::uint8_t* indexRow) {
    if (leftOut == nullptr) {
        engine.MapRow(bgrRow, indexRow);
        return;
    }
    std::uint8_t red, green, blue;
    for (int x = engine.Column(); x >= 0 && x < engine.RowWidth(); x = engine.Column()) {
        if (leftOut[x] != 0) {
            indexRow[x] = leftOutIndex;
            engine.SkipPixel();
            continue;
        }
        const std::uint8_t* pixel = bgrRow + 3 * x;
        indexRow[x] = engine.MapPixel(pixel[2], pixel[1], pixel[0], red, green, blue);
    }
    engine.EndRow();
}

} // namespace gifimage
