#include "host/clipboard/clipboard_formats.h"

#include <mutex>
#include <vector>

namespace host::win {

namespace {

struct Registry {
    std::mutex Lock;
    std::vector<std::string> Names; // Names[i] is format kFirstRegisteredFormat + i
};

Registry& Formats() {
    static Registry registry;
    return registry;
}

constexpr std::size_t kRegisteredFormatCount = 0x10000 - kFirstRegisteredFormat;

} // namespace

std::uint16_t RegisterClipboardFormatA(const std::string& name) {
    if (name.empty())
        return 0;
    Registry& r = Formats();
    std::lock_guard<std::mutex> guard(r.Lock);
    std::size_t index = 0;
    while (index < r.Names.size() && r.Names[index] != name)
        ++index;
    if (index == r.Names.size()) {
        if (index == kRegisteredFormatCount)
            return 0;
        r.Names.push_back(name);
    }
    return static_cast<std::uint16_t>(kFirstRegisteredFormat + index);
}

std::string GetClipboardFormatNameA(std::uint16_t format) {
    Registry& r = Formats();
    std::lock_guard<std::mutex> guard(r.Lock);
    if (format < kFirstRegisteredFormat)
        return {};
    const std::size_t index = format - kFirstRegisteredFormat;
    return index < r.Names.size() ? r.Names[index] : std::string();
}

} // namespace host::win
