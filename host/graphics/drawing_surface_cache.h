#pragma once
// DrawingSurfaceCache: DrawingSurface32 for drawing code that asks for the pixels of the same
// context again and again (a painter, for every frame). The handle is looked up in the object
// table only when it is another one, or when the context's selection count shows that a bitmap
// was selected into it or its handle freed since; otherwise the answer is the one kept. On the
// thread that draws on the context.

#include <cstdint>
#include <memory>

#include "host/core/gdi_objects.h"
#include "host/graphics/surface.h"

namespace host::gdi {

class DeviceContext;

class DrawingSurfaceCache {
public:
    // As DrawingSurface32(dc): null for a freed handle, a context without pixels of its own or
    // with pixels of another depth.
    Surface* Of(HDC dc);
    // Whether dc is a live drawing context, as GetObjectType tells it.
    bool IsContext(HDC dc);

private:
    void Refresh(HDC dc);

    HDC Handle_ = 0;
    // Kept alive here, and with it the bitmap selected into it, so that Pixels_ never dangles.
    std::shared_ptr<DeviceContext> Context_;
    std::uint32_t Selections_ = 0;
    Surface* Pixels_ = nullptr;
};

} // namespace host::gdi
