#include "host/core/resource_stream.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <utility>

#include "host/core/exceptions.h"

namespace host {

namespace {

struct ResourceBytes {
    const std::uint8_t* Data;
    std::size_t Size;
};

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Keyed by (upper-case name, type).
using ResourceKey = std::pair<std::string, std::string>;

std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}

std::map<ResourceKey, ResourceBytes>& Registry() {
    static std::map<ResourceKey, ResourceBytes> registry;
    return registry;
}

} // namespace

void RegisterResource(const std::string& name, const std::string& type, const void* data,
                      std::size_t size) {
    std::lock_guard<std::mutex> guard(RegistryLock());
    Registry()[{UpperCase(name), type}] = {static_cast<const std::uint8_t*>(data), size};
}

void UnregisterResource(const std::string& name, const std::string& type) {
    std::lock_guard<std::mutex> guard(RegistryLock());
    Registry().erase({UpperCase(name), type});
}

TResourceStream::TResourceStream(HINSTANCE, const std::string& name, const std::string& type) {
    std::lock_guard<std::mutex> guard(RegistryLock());
    const auto it = Registry().find({UpperCase(name), type});
    if (it == Registry().end())
        throw EResNotFound("Resource " + name + " not found");
    SetPointer(it->second.Data, static_cast<std::int64_t>(it->second.Size));
}

std::int64_t TResourceStream::Write(const void*, std::int64_t) {
    throw EStreamError("Can't write to a read-only resource stream");
}

void TResourceStream::SetSize(std::int64_t) {
    throw EStreamError("Can't write to a read-only resource stream");
}

} // namespace host
