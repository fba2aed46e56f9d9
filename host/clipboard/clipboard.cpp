#include "host/clipboard/clipboard.h"

#include <mutex>
#include <optional>
#include <thread>

#include "host/clipboard/clipboard_formats.h"

namespace host {

namespace {

struct ClipboardState {
    std::mutex Lock;
    std::optional<std::thread::id> Opener;
    TClipboardBackend* Backend = &ProcessClipboard();
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

// True when the calling thread holds the clipboard open; the state's lock held.
bool OpenedHere(const ClipboardState& state) {
    return state.Opener == std::this_thread::get_id();
}

bool IsKnownFormat(std::uint16_t format) {
    if (format == 0)
        return false;
    return format < win::kFirstRegisteredFormat || !win::GetClipboardFormatNameA(format).empty();
}

} // namespace

void SetClipboardBackend(TClipboardBackend* backend) {
    ClipboardState& state = State();
    std::lock_guard<std::mutex> guard(state.Lock);
    if (state.Opener)
        throw EClipboardError("The clipboard backend cannot change while the clipboard is open");
    state.Backend = backend != nullptr ? backend : &ProcessClipboard();
}

} // namespace host

namespace host::win {

bool OpenClipboard() {
    ClipboardState& state = State();
    std::lock_guard<std::mutex> guard(state.Lock);
    if (state.Opener)
        return false;
    state.Opener = std::this_thread::get_id();
    return true;
}

bool CloseClipboard() {
    ClipboardState& state = State();
    std::lock_guard<std::mutex> guard(state.Lock);
    if (!OpenedHere(state))
        return false;
    state.Opener.reset();
    return true;
}

bool EmptyClipboard() {
    ClipboardState& state = State();
    std::lock_guard<std::mutex> guard(state.Lock);
    if (!OpenedHere(state))
        return false;
    state.Backend->Clear();
    return true;
}

HANDLE SetClipboardData(std::uint16_t format, HANDLE data) {
    ClipboardState& state = State();
    std::lock_guard<std::mutex> guard(state.Lock);
    if (!OpenedHere(state) || !IsKnownFormat(format) || !IsClipboardData(format, data))
        return 0;
    return state.Backend->Store(format, data) ? data : 0;
}

HANDLE GetClipboardData(std::uint16_t format) {
    ClipboardState& state = State();
    std::lock_guard<std::mutex> guard(state.Lock);
    return OpenedHere(state) ? state.Backend->Fetch(format) : 0;
}

bool IsClipboardFormatAvailable(std::uint16_t format) {
    ClipboardState& state = State();
    std::lock_guard<std::mutex> guard(state.Lock);
    return state.Backend->Has(format);
}

} // namespace host::win
