#pragma once
// TGIFExtension: the base of every extension block ("!" label body). Each extension class is
// described by a TGIFExtensionClass: its label, how to make an instance for a frame, and how
// to narrow the class down from the bytes after the label (application blocks name their
// application there). The registry maps label bytes to classes.

#include <cstdint>
#include <string>
#include <vector>

#include "gif/model/item.h"

namespace gifimage {

class TGIFExtension;
class TGIFFrame;

inline constexpr std::uint8_t bsExtensionIntroducer = 0x21;

struct TGIFExtensionClass {
    const char* Name;
    std::uint8_t Label;
    TGIFExtension* (*Create)(TGIFFrame* frame);
    // Given the stream just after the label (or where the previous call left it), the class
    // that is to read the block; the class itself when it reads the block.
    const TGIFExtensionClass* (*ResolveClass)(const TGIFExtensionClass& self,
                                              host::TStream& stream);
};

// The base's ResolveClass: a class reads its own blocks.
const TGIFExtensionClass* ResolveToSelf(const TGIFExtensionClass& self, host::TStream& stream);

class TGIFExtension : public TGIFItem {
public:
    explicit TGIFExtension(TGIFFrame* frame);
    ~TGIFExtension() override;
    std::string ClassName() const override { return Class().Name; }

    virtual const TGIFExtensionClass& Class() const = 0;
    virtual std::uint8_t ExtensionLabel() const { return Class().Label; }
    TGIFFrame* OwnerFrame() const { return OwnerFrame_; }

    // Every extension needs the 89a format.
    TGIFVersion RequiredVersion() const override { return gifVersion89a; }

    // The two header bytes: introducer and label. Descendants add their body.
    void SaveToStream(host::TStream& stream) override;
    void LoadFromStream(host::TStream& stream) override;

private:
    TGIFFrame* OwnerFrame_;
};

// The registry of extension classes by label. A later registration of a label takes
// precedence over an earlier one.
class TExtensionList {
public:
    void RegisterExtension(std::uint8_t label, const TGIFExtensionClass& extensionClass);
    const TGIFExtensionClass* FindExtensionClass(std::uint8_t label) const;

private:
    struct Entry {
        const TGIFExtensionClass* Class;
        std::uint8_t Label;
    };
    std::vector<Entry> Entries_;
};

// The library's registry, made with the standard extensions on first use.
TExtensionList& ExtensionRegistry();
// Drops the registry (library shutdown); the next use makes it afresh.
void FreeExtensionRegistry();

// With the stream just after an introducer: the class to read the block, or null. A label no
// class is registered for gives TGIFUnknownExtension. The position is restored, unless the
// label itself could not be read.
const TGIFExtensionClass* IdentifyExtensionClass(host::TStream& stream);

} // namespace gifimage
