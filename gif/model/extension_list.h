#pragma once
// TGIFExtensionList: the extensions a frame carries, in stream order, with the reader of a run
// of extension blocks.

#include <memory>

#include "gif/model/gif_list.h"

namespace gifimage {

class TExtensionHost;
class TGIFExtension;
struct TGIFExtensionClass;

class TGIFExtensionList : public TGIFList {
public:
    // frame: the frame the extensions read into the list belong to.
    TGIFExtensionList(TGIFDocument* document, TGIFWarningSink* warnings, TExtensionHost* frame)
        : TGIFList(document, warnings), Frame_(frame) {}
    std::string ClassName() const override { return "TGIFExtensionList"; }

    TGIFExtension* ExtensionAt(int index) const;

    // Reads the run of extensions at the stream's position into the list, for the list's
    // frame (owner is not used). The run ends before ",", ";" or any other byte that is not
    // "!", or at the end of the stream; that byte is left for the caller. Zero bytes between
    // the blocks are skipped.
    void LoadFromStream(host::TStream& stream, host::TObject* owner) override;
    // As LoadFromStream; answers the byte the run ends before, or -1 at the end of the stream,
    // so that the frame need not read it again.
    int ReadRun(host::TStream& stream);

protected:
    // The lock of the list's frame, which a frame being read does without.
    TDocumentLock* ChangeLock() const override;

private:
    // One block with the class identified for it, or as raw sub-blocks with a warning when
    // that class refuses it.
    std::unique_ptr<TGIFExtension> ReadExtension(host::TStream& stream,
                                                 const TGIFExtensionClass& extensionClass);

    TExtensionHost* Frame_;
};

} // namespace gifimage
