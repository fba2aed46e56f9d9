#include "gif/model/extension_registry.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "gif/model/comment_extension.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/ns_loop_extension.h"
#include "gif/model/text_extension.h"
#include "gif/model/unknown_app_extension.h"
#include "gif/model/unknown_extension.h"

namespace gifimage {

namespace {

// The library's own extension classes, each registered under its label.
const TGIFExtensionClass* const kStandardExtensions[] = {
    &TGIFTextExtension::ClassInfo,
    &TGIFGraphicControlExtension::ClassInfo,
    &TGIFCommentExtension::ClassInfo,
    &TGIFApplicationExtension::ClassInfo,
};

// The application identities the library reads: both name the looping extension.
struct TStandardApplication {
    const char* Identity;
    const TGIFExtensionClass* Class;
};
const TStandardApplication kStandardApplications[] = {
    {"NETSCAPE2.0", &TGIFAppExtNSLoop::ClassInfo},
    {"ANIMEXTS1.0", &TGIFAppExtNSLoop::ClassInfo},
};

} // namespace

void TExtensionList::RegisterExtension(std::uint8_t label,
                                       const TGIFExtensionClass& extensionClass) {
    Entries_.push_back({&extensionClass, label});
}

const TGIFExtensionClass* TExtensionList::FindExtensionClass(std::uint8_t label) const {
    for (auto it = Entries_.rbegin(); it != Entries_.rend(); ++it)
        if (it->Label == label)
            return it->Class;
    return nullptr;
}

namespace {

std::unique_ptr<TExtensionList>& LabelRegistryInstance() {
    static std::unique_ptr<TExtensionList> registry;
    return registry;
}

} // namespace

TExtensionList& ExtensionRegistry() {
    auto& registry = LabelRegistryInstance();
    if (!registry) {
        registry = std::make_unique<TExtensionList>();
        for (const TGIFExtensionClass* standard : kStandardExtensions)
            registry->RegisterExtension(standard->Label, *standard);
    }
    return *registry;
}

void FreeExtensionRegistry() {
    LabelRegistryInstance().reset();
}

const TGIFExtensionClass* IdentifyExtensionClass(host::TStream& stream) {
    const std::int64_t start = stream.Position();
    std::uint8_t label = 0;
    if (stream.Read(&label, 1) != 1)
        return nullptr;
    const TGIFExtensionClass* current = ExtensionRegistry().FindExtensionClass(label);
    if (current == nullptr) {
        stream.SetPosition(start);
        return &TGIFUnknownExtension::ClassInfo;
    }
    while (current != nullptr) {
        const TGIFExtensionClass* next = current->ResolveClass(*current, stream);
        if (next == current)
            break;
        current = next;
    }
    stream.SetPosition(start);
    return current;
}

void TAppExtensionList::RegisterAppExtension(const TGIFIdentBlock& identity,
                                             const TGIFExtensionClass& appClass) {
    Entries_.push_back({&appClass, identity});
}

const TGIFExtensionClass*
TAppExtensionList::FindAppExtensionClass(const std::uint8_t* identity) const {
    for (auto it = Entries_.rbegin(); it != Entries_.rend(); ++it)
        if (std::equal(it->Identity.begin(), it->Identity.end(), identity))
            return it->Class;
    return nullptr;
}

namespace {

std::unique_ptr<TAppExtensionList>& AppRegistryInstance() {
    static std::unique_ptr<TAppExtensionList> registry;
    return registry;
}

} // namespace

TAppExtensionList& AppExtensionRegistry() {
    auto& registry = AppRegistryInstance();
    if (!registry) {
        registry = std::make_unique<TAppExtensionList>();
        for (const TStandardApplication& standard : kStandardApplications)
            registry->RegisterAppExtension(MakeIdentBlock(standard.Identity), *standard.Class);
    }
    return *registry;
}

void FreeAppExtensionRegistry() {
    AppRegistryInstance().reset();
}

const TGIFExtensionClass* ResolveApplicationClass(const TGIFExtensionClass& self,
                                                  host::TStream& stream) {
    const std::int64_t start = stream.Position();
    std::uint8_t size = 0;
    if (stream.Read(&size, 1) != 1)
        return nullptr;
    std::uint8_t ident[11];
    if (size == 10)
        return stream.Read(ident, 10) == 10 ? &TGIFUnknownAppExtension::ClassInfo : nullptr;
    if (size == 11 && stream.Read(ident, 11) == 11) {
        const TGIFExtensionClass* found = AppExtensionRegistry().FindAppExtensionClass(ident);
        return found != nullptr ? found : &TGIFUnknownAppExtension::ClassInfo;
    }
    stream.SetPosition(start);
    return &self;
}

} // namespace gifimage
