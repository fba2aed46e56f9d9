#include "gif/model/local_color_map.h"

namespace gifimage {

TGIFLocalColorMap::~TGIFLocalColorMap() {
    RemoveAll();
    ColorsChanged();
}

} // namespace gifimage
