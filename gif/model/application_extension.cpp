#include "gif/model/application_extension.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "gif/model/ns_loop_extension.h"
#include "gif/model/unknown_app_extension.h"

namespace gifimage {

TGIFIdentBlock MakeIdentBlock(const char* text) {
    TGIFIdentBlock ident{};
    std::memcpy(ident.data(), text, std::min<std::size_t>(std::strlen(text), ident.size()));
    return ident;
}

const TGIFExtensionClass TGIFApplicationExtension::ClassInfo = {
    "TGIFApplicationExtension", 0xFF,
    [](TGIFFrame* frame) -> TGIFExtension* { return new TGIFApplicationExtension(frame); },
    ResolveApplicationClass};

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

void TGIFApplicationExtension::SaveToStream(host::TStream& stream) {
    TGIFExtension::SaveToStream(stream);
    WriteByteTo(stream, 11);
    stream.WriteBuffer(IdentBlock_.data(), 11);
    WriteAppData(stream);
}

void TGIFApplicationExtension::LoadFromStream(host::TStream& stream) {
    TGIFExtension::LoadFromStream(stream);
    const std::uint8_t size = ReadByteFrom(stream);
    if (size == 10) {
        IdentBlock_.fill(0);
        ReadExact(stream, IdentBlock_.data(), 10);
    } else if (size < 10) {
        RaiseGIFError(messages::sBadApplicationSize);
    } else {
        ReadExact(stream, IdentBlock_.data(), 11);
        stream.Seek(size - 11, host::TSeekOrigin::soCurrent);
    }
    ReadAppData(stream);
}

void TGIFApplicationExtension::WriteAppData(host::TStream&) {
    RaiseGIFError(messages::sInvalidData);
}

void TGIFApplicationExtension::ReadAppData(host::TStream&) {
    RaiseGIFError(messages::sInvalidData);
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

std::unique_ptr<TAppExtensionList>& RegistryInstance() {
    static std::unique_ptr<TAppExtensionList> registry;
    return registry;
}

} // namespace

TAppExtensionList& AppExtensionRegistry() {
    auto& registry = RegistryInstance();
    if (!registry) {
        registry = std::make_unique<TAppExtensionList>();
        registry->RegisterAppExtension(MakeIdentBlock("NETSCAPE2.0"), TGIFAppExtNSLoop::ClassInfo);
        registry->RegisterAppExtension(MakeIdentBlock("ANIMEXTS1.0"), TGIFAppExtNSLoop::ClassInfo);
    }
    return *registry;
}

void FreeAppExtensionRegistry() {
    RegistryInstance().reset();
}

} // namespace gifimage
