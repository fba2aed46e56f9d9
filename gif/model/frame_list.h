#pragma once
// TGIFFrameList: the frames of a document, in stream order, with the reader of the frames
// between the header and the trailer.

#include "gif/model/gif_list.h"

namespace gifimage {

class TGIFFrame;
class TFrameOwner;

class TGIFFrameList : public TGIFList {
public:
    // owner: the document that makes the frames the list reads.
    TGIFFrameList(TGIFDocument* document, TGIFWarningSink* warnings, TFrameOwner* owner)
        : TGIFList(document, warnings), Owner_(owner) {}
    std::string ClassName() const override { return "TGIFFrameList"; }

    TGIFFrame* FrameAt(int index) const;

    // Reads the frames between the header and the trailer (owner is not used).
    void LoadFromStream(host::TStream& stream, host::TObject* owner) override;

private:
    TFrameOwner* Owner_;
};

} // namespace gifimage
