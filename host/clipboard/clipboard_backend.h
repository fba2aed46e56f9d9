#pragma once
// Where the clipboard keeps its data. The layer's clipboard functions check the caller's
// rights and the data, then hand the work to the current backend: by default one that keeps
// the data in this process; the app may install one that talks to the desktop's clipboard.
// The layer calls a backend one call at a time, under its own lock.

#include <cstdint>

#include "host/clipboard/clipboard_data.h"

namespace host {

class TClipboardBackend {
public:
    TClipboardBackend() = default;
    TClipboardBackend(const TClipboardBackend&) = delete;
    TClipboardBackend& operator=(const TClipboardBackend&) = delete;
    virtual ~TClipboardBackend() = default;

    // Drops the data of every format, freeing what was stored (win::ReleaseClipboardData).
    virtual void Clear() = 0;
    // Takes over data, a live object of the kind the format carries, in place of the format's
    // earlier data, which it frees. Answers false when it refuses; the caller then still owns
    // the data.
    virtual bool Store(std::uint16_t format, win::HANDLE data) = 0;
    // The format's data, still the backend's, valid until the format is stored again or
    // cleared; 0 when there is none.
    virtual win::HANDLE Fetch(std::uint16_t format) = 0;
    virtual bool Has(std::uint16_t format) = 0;
};

// The backend that keeps the data in this process.
TClipboardBackend& ProcessClipboard();

} // namespace host
