#pragma once
// The table of drawing objects. Palettes, bitmaps and drawing contexts are handed out as
// handles into one thread-safe table. A handle is never reused, so a freed or unknown handle
// is simply not found: GetObjectType answers 0 for it, which is how a painter notices that the
// canvas it was given is gone.

#include <cstdint>
#include <memory>

namespace host::gdi {

using HGDIOBJ = std::uint32_t;
using HPALETTE = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HDC = HGDIOBJ;
using HBRUSH = HGDIOBJ;

enum ObjectType : std::uint32_t {
    OBJ_NONE = 0,
    OBJ_PEN = 1,
    OBJ_BRUSH = 2,
    OBJ_DC = 3,
    OBJ_PAL = 5,
    OBJ_BITMAP = 7,
    OBJ_MEMDC = 10,
    // Ours: the platform keeps icons apart from its drawing objects, this layer in one table.
    OBJ_ICON = 0x100,
};

class GdiObject {
public:
    virtual ~GdiObject() = default;
    virtual ObjectType Type() const = 0;
    // Called once when the handle is freed, on the thread that frees it. The object may live on
    // for whoever still holds it (a context its selected bitmap, a cache its context).
    virtual void Released() {}
};

// Adds an object and returns its new handle. Stock objects survive DeleteObject.
HGDIOBJ AddObject(std::shared_ptr<GdiObject> object, bool stock = false);

// The object behind a handle, or null when the handle is freed, unknown or of another class.
// The shared pointer keeps the object alive while the caller uses it, even if another thread
// deletes the handle meanwhile.
std::shared_ptr<GdiObject> FindObject(HGDIOBJ handle);
template <class T> std::shared_ptr<T> FindObjectAs(HGDIOBJ handle) {
    return std::dynamic_pointer_cast<T>(FindObject(handle));
}

// Frees the handle. Answers false for a freed or unknown handle; stock objects stay.
bool DeleteObject(HGDIOBJ handle);

// The kind of object behind the handle; 0 for a freed or unknown one.
std::uint32_t GetObjectType(HGDIOBJ handle);

// Number of live handles that are not stock objects (for leak checks in tests).
int LiveObjectCount();

} // namespace host::gdi
