#pragma once
// The comment extension (label 0xFE): lines of text that are not shown.

#include "gif/model/extension.h"
#include "host/core/string_list.h"

namespace gifimage {

class TGIFCommentExtension : public TGIFExtension {
public:
    static const TGIFExtensionClass ClassInfo;

    using TGIFExtension::TGIFExtension;
    const TGIFExtensionClass& Class() const override { return ClassInfo; }

    host::TStringList& Lines() { return Lines_; }
    const host::TStringList& Lines() const { return Lines_; }

    void SaveToStream(host::TStream& stream) override;
    void LoadFromStream(host::TStream& stream) override;

private:
    host::TStringList Lines_;
};

} // namespace gifimage
