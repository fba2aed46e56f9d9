#include "gif/model/sub_image.h"

namespace gifimage {

// Copying frames and importing graphics into them come with colour reduction; until then a
// frame copies only what the item base copies.
void TGIFSubImage::Assign(const host::TPersistent* source) {
    TGIFItem::Assign(source);
}

} // namespace gifimage
