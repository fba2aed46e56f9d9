#pragma once
// TGIFExtension: the base of every extension block ("!" label body). Each extension class is
// described by a TGIFExtensionClass: its label, how to make an instance for a frame, and how
// to narrow the class down from the bytes after the label (application blocks name their
// application there). The registry of classes by label is in extension_registry.h.

#include <cstdint>
#include <string>

#include "gif/model/block_introducers.h"
#include "gif/model/item.h"

namespace gifimage {

class TDocumentLock;
class TGIFExtension;
class TGIFFrame;
class TGIFGraphicControlExtension;

// What an extension asks of the frame that holds it; the frame implements it, so that the
// extensions need to know nothing else of frames.
class TExtensionHost {
public:
    virtual TGIFFrame* HostFrame() = 0;
    virtual TGIFDocument* HostImage() const = 0;
    virtual TGIFWarningSink* HostWarnings() const = 0;
    // The lock that the edits of the frame's extensions take: its document's, or none while no
    // painter can reach the frame.
    virtual TDocumentLock* HostLock() const = 0;
    // The extension is going: the frame forgets it.
    virtual void ExtensionDestroyed(const TGIFExtension* extension) = 0;
    // A graphic control was made for the frame, or is going: the first one made is the one
    // in force.
    virtual void ControlExtensionMade(TGIFGraphicControlExtension* control) = 0;
    virtual void ControlExtensionDestroyed(const TGIFGraphicControlExtension* control) = 0;
    // The graphic control in force says the frame is transparent, or no longer.
    virtual void TransparencyChanged(bool transparent) = 0;
    // The entries of the colour table the frame's pixels index.
    virtual int HostColorCount() const = 0;

protected:
    ~TExtensionHost() = default;
};

struct TGIFExtensionClass {
    const char* Name;
    std::uint8_t Label;
    TGIFExtension* (*Create)(TExtensionHost* frame);
    // Given the stream just after the label (or where the previous call left it), the class
    // that is to read the block; the class itself when it reads the block.
    const TGIFExtensionClass* (*ResolveClass)(const TGIFExtensionClass& self,
                                              host::TStream& stream);
};

// The base's ResolveClass: a class reads its own blocks.
const TGIFExtensionClass* ResolveToSelf(const TGIFExtensionClass& self, host::TStream& stream);

class TGIFExtension : public TGIFItem {
public:
    explicit TGIFExtension(TExtensionHost* frame);
    ~TGIFExtension() override;
    std::string ClassName() const override { return Class().Name; }

    virtual const TGIFExtensionClass& Class() const = 0;
    virtual std::uint8_t ExtensionLabel() const { return Class().Label; }
    TGIFFrame* OwnerFrame() const { return Host_->HostFrame(); }

    // Every extension needs the 89a format.
    TGIFVersion RequiredVersion() const override { return gifVersion89a; }

    // The two header bytes: introducer and label. Descendants add their body.
    void SaveToStream(host::TStream& stream) override;
    void LoadFromStream(host::TStream& stream) override;

protected:
    TExtensionHost& Host() const { return *Host_; }

private:
    TExtensionHost* Host_;
};

} // namespace gifimage
