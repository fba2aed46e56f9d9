#pragma once
// TGIFItem: the base of every block of a GIF document (header, frame, extension, trailer). An
// item reads and writes its own bytes and passes its warnings to the image it belongs to.

#include <cstdint>
#include <string>

#include "gif/base/version.h"
#include "host/core/object.h"
#include "host/core/stream.h"

namespace gifimage {

class TGIFImage;

class TGIFItem : public host::TPersistent {
public:
    explicit TGIFItem(TGIFImage* owner) : OwnerImage_(owner) {}
    std::string ClassName() const override { return "TGIFItem"; }

    TGIFImage* OwnerImage() const { return OwnerImage_; }

    // The lowest GIF version that can hold this item.
    virtual TGIFVersion RequiredVersion() const { return gifVersion87a; }

    // Passes a warning to the owning image with this item as its sender.
    virtual void ReportWarning(std::uint8_t severity, const std::string& message);

    virtual void SaveToStream(host::TStream& stream) = 0;
    virtual void LoadFromStream(host::TStream& stream) = 0;

    // Creates (or truncates) the file and writes the item into it.
    void SaveToNamedFile(const std::string& fileName);
    // Opens the file for reading, denying other writers, and reads the item from it.
    void LoadFromNamedFile(const std::string& fileName);

private:
    TGIFImage* OwnerImage_;
};

} // namespace gifimage
