#include "gif/model/extension.h"

#include <memory>

#include "gif/base/gif_exception.h"
#include "gif/base/messages.h"
#include "gif/base/stream_utils.h"
#include "gif/model/application_extension.h"
#include "gif/model/comment_extension.h"
#include "gif/model/frame.h"
#include "gif/model/graphic_control_extension.h"
#include "gif/model/text_extension.h"
#include "gif/model/unknown_extension.h"

namespace gifimage {

const TGIFExtensionClass* ResolveToSelf(const TGIFExtensionClass& self, host::TStream&) {
    return &self;
}

TGIFExtension::TGIFExtension(TGIFFrame* frame)
    : TGIFItem(frame->OwnerImage(), frame->Warnings()), OwnerFrame_(frame) {}

TGIFExtension::~TGIFExtension() {
    OwnerFrame_->Extensions().Detach(this);
}

void TGIFExtension::SaveToStream(host::TStream& stream) {
    WriteByteTo(stream, bsExtensionIntroducer);
    WriteByteTo(stream, ExtensionLabel());
}

void TGIFExtension::LoadFromStream(host::TStream& stream) {
    std::uint8_t header[2];
    ReadExact(stream, header, 2);
    if (header[0] != bsExtensionIntroducer)
        RaiseGIFError(messages::sBadExtensionLabel);
    if (header[1] != ExtensionLabel())
        RaiseGIFError(messages::sBadExtensionInstance);
}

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

std::unique_ptr<TExtensionList>& RegistryInstance() {
    static std::unique_ptr<TExtensionList> registry;
    return registry;
}

} // namespace

TExtensionList& ExtensionRegistry() {
    auto& registry = RegistryInstance();
    if (!registry) {
        registry = std::make_unique<TExtensionList>();
        registry->RegisterExtension(0x01, TGIFTextExtension::ClassInfo);
        registry->RegisterExtension(0xF9, TGIFGraphicControlExtension::ClassInfo);
        registry->RegisterExtension(0xFE, TGIFCommentExtension::ClassInfo);
        registry->RegisterExtension(0xFF, TGIFApplicationExtension::ClassInfo);
    }
    return *registry;
}

void FreeExtensionRegistry() {
    RegistryInstance().reset();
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

} // namespace gifimage
