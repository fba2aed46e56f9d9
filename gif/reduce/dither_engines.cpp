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

} // namespace gifimage
