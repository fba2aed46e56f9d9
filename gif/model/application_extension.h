#pragma once
// Application extensions (label 0xFF): data of a named application, identified by eleven bytes
// (eight of application name, three of authentication code). A registry maps identities to
// the classes that understand their data (extension_registry.h).

#include <array>
#include <cstdint>

#include "gif/model/extension.h"

namespace gifimage {

using TGIFIdentBlock = std::array<std::uint8_t, 11>;

// Makes an identity from its eleven characters, e.g. "NETSCAPE2.0".
TGIFIdentBlock MakeIdentBlock(const char* text);

class TGIFApplicationExtension : public TGIFExtension {
public:
    static const TGIFExtensionClass ClassInfo;

    using TGIFExtension::TGIFExtension;
    const TGIFExtensionClass& Class() const override { return ClassInfo; }

    const TGIFIdentBlock& IdentBlock() const { return IdentBlock_; }
    void SetIdentBlock(const TGIFIdentBlock& ident) { IdentBlock_ = ident; }

    // Written with block size 11 whatever was read.
    void SaveToStream(host::TStream& stream) override;
    // Accepts block size 10 (ten identity bytes), 11, and larger sizes (skipping the extra
    // bytes); smaller sizes raise "Unsupported Application Extension block size".
    void LoadFromStream(host::TStream& stream) override;

    // The application data sub-blocks through their terminator. This class has no data format
    // of its own: it stands for blocks of an unreadable size and raises "Invalid GIF data".
    virtual void WriteAppData(host::TStream& stream);
    virtual void ReadAppData(host::TStream& stream);

protected:
    TGIFIdentBlock IdentBlock_{};
};

// Narrows an application block down by its block size and identity, through the registry of
// identities (it lives in extension_registry.cpp, beside that registry).
const TGIFExtensionClass* ResolveApplicationClass(const TGIFExtensionClass& self,
                                                  host::TStream& stream);

} // namespace gifimage
