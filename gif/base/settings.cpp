#include "gif/base/settings.h"

#include <algorithm>
#include <thread>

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
int DefaultThreadCount = 0;
std::int64_t MinThreadedPixels = std::int64_t{1} << 22;

int AutomaticThreadCount() {
    // Asked once: the machine answers by reading a system file, which costs more than reading
    // a small image that wants the count. 0 when the machine does not say.
    static const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kMaxAutomaticThreads);
}

} // namespace gifimage
