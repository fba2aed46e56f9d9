#pragma once
// TGIFFrameList: the frames of a document, in stream order, with the reader of the frames
// between the header and the trailer.

#include "gif/model/gif_list.h"

namespace gifimage {

class TGIFFrame;

class TGIFFrameList : public TGIFList {
public:
    using TGIFList::TGIFList;
    std::string ClassName() const override { return "TGIFFrameList"; }

    TGIFFrame* FrameAt(int index) const;

    // Reads the frames between the header and the trailer; owner is the document, which makes
    // each frame.
    void LoadFromStream(host::TStream& stream, host::TObject* owner) override;
};

} // namespace gifimage
