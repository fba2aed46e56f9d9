#include "host/graphics/metafile_record.h"

#include <algorithm>

namespace host {

bool operator==(const TMetafileRecord& a, const TMetafileRecord& b) {
    const bool samePicture =
        a.Bitmap == b.Bitmap ||
        (a.Bitmap && b.Bitmap && a.Bitmap->Width() == b.Bitmap->Width() &&
         a.Bitmap->Height() == b.Bitmap->Height() &&
         std::equal(a.Bitmap->Bytes(),
                    a.Bitmap->Bytes() + std::size_t(a.Bitmap->RowBytes()) * a.Bitmap->Height(),
                    b.Bitmap->Bytes()));
    return a.Kind == b.Kind && a.Rect == b.Rect && a.Pen == b.Pen && a.Brush == b.Brush &&
           a.Text == b.Text && samePicture;
}

} // namespace host
