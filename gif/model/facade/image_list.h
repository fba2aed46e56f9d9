#pragma once
// TGIFImageList: the frames of a TGIFImage, in stream order, seen as TGIFSubImage. Every frame
// a TGIFImage holds is one: the image makes them.

#include "gif/model/frame_list.h"

namespace gifimage {

class TGIFSubImage;

class TGIFImageList : public TGIFFrameList {
public:
    using TGIFFrameList::TGIFFrameList;
    std::string ClassName() const override { return "TGIFImageList"; }

    TGIFSubImage* FrameAt(int index) const;

    // Writes the frames in order, with a progress notification after each.
    void SaveToStream(host::TStream& stream) override;
};

} // namespace gifimage
