#pragma once
// The registries of extension classes: by label, and application extensions by their
// identity. Both start with the library's own classes (the table in extension_registry.cpp,
// which is the one place that knows them all); a program may register more. A later
// registration of a label or identity takes precedence over an earlier one.

#include <cstdint>
#include <vector>

#include "gif/model/application_extension.h"
#include "gif/model/extension.h"

namespace gifimage {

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

class TAppExtensionList {
public:
    void RegisterAppExtension(const TGIFIdentBlock& identity, const TGIFExtensionClass& appClass);
    // Byte for byte, so letter case matters; later registrations take precedence.
    const TGIFExtensionClass* FindAppExtensionClass(const std::uint8_t* identity) const;

private:
    struct Entry {
        const TGIFExtensionClass* Class;
        TGIFIdentBlock Identity;
    };
    std::vector<Entry> Entries_;
};

// The library's registries, made with the standard extensions on first use.
TExtensionList& ExtensionRegistry();
TAppExtensionList& AppExtensionRegistry();
// Drop the registries (library shutdown); the next use makes them afresh.
void FreeExtensionRegistry();
void FreeAppExtensionRegistry();

// With the stream just after an introducer: the class to read the block, or null. A label no
// class is registered for gives TGIFUnknownExtension. The position is restored, unless the
// label itself could not be read.
const TGIFExtensionClass* IdentifyExtensionClass(host::TStream& stream);

} // namespace gifimage
