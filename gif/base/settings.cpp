#include "gif/base/settings.h"

namespace gifimage {

TGIFPaintOptions DefaultPaintOptions = kInitialPaintOptions;
TReductionMethod DefaultReductionMethod = reduceBrowserSafe;
int DefaultReductionBitCount = 8;
TDitherMethod DefaultDitherMethod = ditherNone;
TGIFEncoding DefaultEncoding = encLZW;
host::TThreadPriority DefaultPainterPriority = host::TThreadPriority::tpNormal;
int DefaultPlaybackSpeed = 100;
bool LowColorDisplay = false;
bool AutoDitherOn = false;
bool BuildBitmapsOnLoad = false;
bool OptimizeOnWriteData = false;
std::int64_t MaxFramePixels = std::int64_t{1} << 28;
std::int64_t MaxImagePixels = std::int64_t{1} << 27;

} // namespace gifimage
