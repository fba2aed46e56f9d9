#pragma once
// TGIFImageList: the frames of an image, in stream order. Its writing is in
// gif/model/saving/image_writer.cpp.

#include "gif/model/gif_list.h"

namespace gifimage {

class TGIFSubImage;

class TGIFImageList : public TGIFList {
public:
    using TGIFList::TGIFList;
    std::string ClassName() const override { return "TGIFImageList"; }

    TGIFSubImage* FrameAt(int index) const;

    // Reads the frames between the header and the trailer; owner is the image.
    void LoadFromStream(host::TStream& stream, host::TObject* owner) override;
    // Writes the frames in order, with a progress notification after each.
    void SaveToStream(host::TStream& stream) override;
};

} // namespace gifimage
