#pragma once
// Resources of the program: named blocks of bytes with a type, registered at start-up by code
// the build generates, and read through TResourceStream. Names match without regard to letter
// case; the type must match exactly.

#include <cstddef>
#include <string>

#include "host/core/stream.h"

namespace host {

// The module whose resources are meant. There is one module, the program; the value exists so
// that call sites read as they do on the platforms with several modules.
using HINSTANCE = std::uintptr_t;
inline constexpr HINSTANCE HInstance = 1;

// Registers (or replaces) a resource. The bytes are not copied: they must outlive every
// stream opened on them (generated resources are static arrays).
void RegisterResource(const std::string& name, const std::string& type, const void* data,
                      std::size_t size);
void UnregisterResource(const std::string& name, const std::string& type);

// A read-only stream over a registered resource. Raises EResNotFound naming the resource when
// there is none of that name and type.
class TResourceStream : public TCustomMemoryStream {
public:
    TResourceStream(HINSTANCE instance, const std::string& name, const std::string& type);

    std::string ClassName() const override { return "TResourceStream"; }
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    void SetSize(std::int64_t newSize) override;
};

} // namespace host
