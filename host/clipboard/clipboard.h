#pragma once
// The clipboard. One thread at a time opens it; that thread may then empty it, put data on it
// and take data from it until it closes it again. Data put on the clipboard belongs to it from
// then on (see clipboard_data.h for the kind of data each format carries), and the data stays
// when the clipboard is closed, until it is emptied or replaced. Whether data is there can be
// asked at any time, without opening. Thread-safe.

#include <cstdint>

#include "host/clipboard/clipboard_backend.h"
#include "host/clipboard/clipboard_data.h"
#include "host/core/exceptions.h"

namespace host::win {

// False while the clipboard is open, for the opening thread too.
bool OpenClipboard();
// False when the calling thread has not opened the clipboard.
bool CloseClipboard();
// Frees the data of every format; false when the calling thread has not opened the clipboard.
bool EmptyClipboard();

// Puts data on the clipboard in place of the format's earlier data, which is freed, and
// answers data; the clipboard owns it from then on. Answers 0, and the caller keeps data, when
// the calling thread has not opened the clipboard, when format is 0 or a number nobody
// registered, when data is not a live object of the kind the format carries, or when the
// backend refuses it.
HANDLE SetClipboardData(std::uint16_t format, HANDLE data);

// The format's data, still owned by the clipboard: valid until it is emptied or the format is
// replaced, so a reader copies what it keeps. 0 when there is none or the calling thread has
// not opened the clipboard.
HANDLE GetClipboardData(std::uint16_t format);

bool IsClipboardFormatAvailable(std::uint16_t format);

} // namespace host::win

namespace host {

// Misuse of the clipboard layer: replacing the backend while the clipboard is open.
class EClipboardError : public Exception {
    using Exception::Exception;
};

// Installs a backend (not owned; null brings back the one that keeps the data in the process).
// Each backend keeps its own data: what the previous one holds stays there. Raises
// EClipboardError while the clipboard is open: its handles belong to the backend they came from.
void SetClipboardBackend(TClipboardBackend* backend);

} // namespace host
