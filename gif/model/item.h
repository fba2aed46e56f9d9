#pragma once
// TGIFItem: the base of every block of a GIF document (header, frame, extension, trailer). An
// item reads and writes its own bytes and passes its warnings to the sink it was given.

#include <cstdint>
#include <string>

#include "gif/base/version.h"
#include "gif/base/warning_sink.h"
#include "host/core/object.h"
#include "host/core/stream.h"

namespace gifimage {

class TGIFDocument;

class TGIFItem : public host::TPersistent {
public:
    // warnings may be null: the item then keeps its warnings to itself.
    TGIFItem(TGIFDocument* owner, TGIFWarningSink* warnings)
        : OwnerImage_(owner), Warnings_(warnings) {}
    std::string ClassName() const override { return "TGIFItem"; }

    TGIFDocument* OwnerImage() const { return OwnerImage_; }
    TGIFWarningSink* Warnings() const { return Warnings_; }

    // The lowest GIF version that can hold this item.
    virtual TGIFVersion RequiredVersion() const { return gifVersion87a; }

    // Passes a warning to the sink with this item as its sender.
    virtual void ReportWarning(std::uint8_t severity, const std::string& message);

    virtual void SaveToStream(host::TStream& stream) = 0;
    virtual void LoadFromStream(host::TStream& stream) = 0;

    // Creates (or truncates) the file and writes the item into it.
    void SaveToNamedFile(const std::string& fileName);
    // Opens the file for reading, denying other writers, and reads the item from it.
    void LoadFromNamedFile(const std::string& fileName);

private:
    TGIFDocument* OwnerImage_;
    TGIFWarningSink* Warnings_;
};

} // namespace gifimage
