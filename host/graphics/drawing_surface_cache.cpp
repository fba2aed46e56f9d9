#include "host/graphics/drawing_surface_cache.h"

#include "host/graphics/device_context.h"

namespace host::gdi {

Surface* DrawingSurfaceCache::Of(HDC dc) {
    Refresh(dc);
    return Pixels_;
}

bool DrawingSurfaceCache::IsContext(HDC dc) {
    Refresh(dc);
    return Context_ != nullptr;
}

void DrawingSurfaceCache::Refresh(HDC dc) {
    if (dc == Handle_ && Context_ &&
        Context_->Selections.load(std::memory_order_acquire) == Selections_)
        return;
    Handle_ = dc;
    Context_ = FindObjectAs<DeviceContext>(dc);
    Pixels_ = nullptr;
    if (!Context_)
        return;
    // The count is read first: a selection made after it is seen at the next call. A handle
    // freed between the lookup and the read has already counted, so it is asked for once more.
    Selections_ = Context_->Selections.load(std::memory_order_acquire);
    if (FindObject(dc) == nullptr) {
        Context_.reset();
        return;
    }
    Pixels_ = DrawingSurface32(*Context_);
}

} // namespace host::gdi
