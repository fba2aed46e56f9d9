#include "host/clipboard/clipboard_backend.h"

#include <map>

namespace host {

namespace {

// The data stays in the tables of the drawing objects and memory blocks; at program end they
// release whatever is still on the clipboard.
class TProcessClipboard final : public TClipboardBackend {
public:
    void Clear() override {
        for (const auto& [format, data] : Data_)
            win::ReleaseClipboardData(format, data);
        Data_.clear();
    }

    bool Store(std::uint16_t format, win::HANDLE data) override {
        win::HANDLE& slot = Data_[format];
        if (slot != 0 && slot != data)
            win::ReleaseClipboardData(format, slot);
        slot = data;
        return true;
    }

    win::HANDLE Fetch(std::uint16_t format) override {
        const auto it = Data_.find(format);
        return it == Data_.end() ? 0 : it->second;
    }

    bool Has(std::uint16_t format) override { return Data_.count(format) != 0; }

private:
    std::map<std::uint16_t, win::HANDLE> Data_;
};

} // namespace

TClipboardBackend& ProcessClipboard() {
    static TProcessClipboard clipboard;
    return clipboard;
}

} // namespace host
