#pragma once
// The desktop's clipboard as the clipboard of the library, through Qt: what a program copies
// with the library other programs on the desktop can paste, and the other way round. Two forms
// travel: the "GIF Image" form as image/gif (the whole GIF stream, byte for byte) and the bitmap
// form (CF_BITMAP) as an image; other formats are refused. The desktop's clipboard belongs to
// Qt's GUI thread, so this backend serves that thread only and refuses the others, and the
// program must run Qt's event loop for as long as others may paste what it copied.
//
//   TQtClipboard clipboard;                   // once the QGuiApplication exists
//   host::SetClipboardBackend(&clipboard);
//   ...
//   host::SetClipboardBackend(nullptr);       // before clipboard goes

#include <QByteArray>
#include <QImage>
#include <map>

#include "host/clipboard/clipboard_backend.h"

namespace desktop {

class TQtClipboard final : public host::TClipboardBackend {
public:
    TQtClipboard() = default;
    // Frees what Fetch handed out.
    ~TQtClipboard() override;

    // Empties the desktop's clipboard too, when this program holds it.
    void Clear() override;
    // Offers data on the desktop, with the other form stored since the last Clear, and frees
    // data: the desktop's copy is what counts from then on.
    bool Store(std::uint16_t format, host::win::HANDLE data) override;
    // A copy of what the desktop's clipboard holds in the format, made at each call: a movable
    // block or a bitmap that stays valid until the format is fetched or stored again, or cleared.
    host::win::HANDLE Fetch(std::uint16_t format) override;
    bool Has(std::uint16_t format) override;

private:
    void Offer();
    void Keep(std::uint16_t format, host::win::HANDLE data);
    void ReleaseFetched();

    QByteArray OfferedGif_;
    QImage OfferedImage_;
    std::map<std::uint16_t, host::win::HANDLE> Fetched_;
};

} // namespace desktop
