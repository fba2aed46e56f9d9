#include "gif/model/local_color_map.h"

namespace gifimage {

TGIFLocalColorMap::~TGIFLocalColorMap() {
    // A table without entries takes no colours along: the frame showed the global table, which
    // stays. A frame empties its table before it goes.
    if (EntryCount() == 0)
        return;
    RemoveAll();
    ColorsChanged();
}

} // namespace gifimage
