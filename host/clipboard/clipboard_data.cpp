#include "host/clipboard/clipboard_data.h"

#include "host/clipboard/clipboard_formats.h"
#include "host/clipboard/global_memory.h"
#include "host/core/gdi_objects.h"

namespace host::win {

bool IsClipboardData(std::uint16_t format, HANDLE data) {
    if (format == CF_BITMAP)
        return gdi::GetObjectType(data) == gdi::OBJ_BITMAP;
    if (format == CF_PALETTE)
        return gdi::GetObjectType(data) == gdi::OBJ_PAL;
    return GlobalSize(data) > 0;
}

void ReleaseClipboardData(std::uint16_t format, HANDLE data) {
    if (format == CF_BITMAP || format == CF_PALETTE)
        gdi::DeleteObject(data);
    else
        GlobalFree(data);
}

} // namespace host::win
