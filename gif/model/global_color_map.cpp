#include "gif/model/global_color_map.h"

namespace gifimage {

TGIFGlobalColorMap::~TGIFGlobalColorMap() {
    RemoveAll();
    ColorsChanged();
}

} // namespace gifimage
