#include "desktop/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>
#include <cstring>

#include "desktop/surface_image.h"
#include "gif/model/clipboard/gif_clipboard.h"
#include "host/clipboard/clipboard_formats.h"
#include "host/clipboard/global_memory.h"
#include "host/graphics/bitmap.h"

namespace desktop {

namespace {

// The MIME type under which GIF streams travel between programs on the desktop.
constexpr const char* kGifMimeType = "image/gif";

// The desktop's clipboard where the calling thread may use it: Qt's GUI thread.
QClipboard* DesktopClipboard() {
    const auto* application = QGuiApplication::instance();
    if (application == nullptr || QThread::currentThread() != application->thread())
        return nullptr;
    return QGuiApplication::clipboard();
}

const QMimeData* DesktopData() {
    QClipboard* clipboard = DesktopClipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

QByteArray BlockBytes(host::win::HGLOBAL block) {
    const void* bytes = host::win::GlobalLock(block);
    if (bytes == nullptr)
        return {};
    QByteArray copy(static_cast<const char*>(bytes),
                    static_cast<qsizetype>(host::win::GlobalSize(block)));
    host::win::GlobalUnlock(block);
    return copy;
}

host::win::HGLOBAL BlockOf(const QByteArray& bytes) {
    const host::win::HGLOBAL block =
        host::win::GlobalAlloc(host::win::GMEM_MOVEABLE, static_cast<std::size_t>(bytes.size()));
    if (void* to = host::win::GlobalLock(block)) {
        std::memcpy(to, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        host::win::GlobalUnlock(block);
    }
    return block;
}

QImage ImageOfBitmap(host::win::HANDLE data) {
    host::TBitmap bitmap;
    bitmap.LoadFromClipboardFormat(host::win::CF_BITMAP, data, 0);
    bitmap.SetPixelFormat(host::pfDevice);
    return SurfaceImage(bitmap);
}

host::win::HANDLE BitmapOfImage(const QImage& image) {
    host::TBitmap bitmap;
    LoadSurfaceImage(bitmap, image);
    return bitmap.ReleaseHandle();
}

} // namespace

TQtClipboard::~TQtClipboard() {
    ReleaseFetched();
}

void TQtClipboard::Clear() {
    ReleaseFetched();
    OfferedGif_.clear();
    OfferedImage_ = QImage();
    if (QClipboard* clipboard = DesktopClipboard(); clipboard && clipboard->ownsClipboard())
        clipboard->clear();
}

bool TQtClipboard::Store(std::uint16_t format, host::win::HANDLE data) {
    const bool gif = format == gifimage::GIFClipboardFormat();
    QClipboard* clipboard = DesktopClipboard();
    if (!clipboard || (!gif && format != host::win::CF_BITMAP))
        return false;
    // What this program offered before another took the clipboard over is not offered again.
    if (!clipboard->ownsClipboard()) {
        OfferedGif_.clear();
        OfferedImage_ = QImage();
    }
    if (gif)
        OfferedGif_ = BlockBytes(data);
    else
        OfferedImage_ = ImageOfBitmap(data);
    host::win::ReleaseClipboardData(format, data);
    Keep(format, 0);
    Offer();
    return true;
}

// The desktop's clipboard takes the data over; Qt answers other programs from it.
void TQtClipboard::Offer() {
    auto* data = new QMimeData;
    if (!OfferedGif_.isEmpty())
        data->setData(kGifMimeType, OfferedGif_);
    if (!OfferedImage_.isNull())
        data->setImageData(OfferedImage_);
    DesktopClipboard()->setMimeData(data);
}

host::win::HANDLE TQtClipboard::Fetch(std::uint16_t format) {
    const QMimeData* data = DesktopData();
    if (data == nullptr)
        return 0;
    host::win::HANDLE copy = 0;
    if (format == gifimage::GIFClipboardFormat() && data->hasFormat(kGifMimeType))
        copy = BlockOf(data->data(kGifMimeType));
    else if (format == host::win::CF_BITMAP && data->hasImage())
        copy = BitmapOfImage(qvariant_cast<QImage>(data->imageData()));
    Keep(format, copy);
    return copy;
}

bool TQtClipboard::Has(std::uint16_t format) {
    const QMimeData* data = DesktopData();
    if (data == nullptr)
        return false;
    if (format == gifimage::GIFClipboardFormat())
        return data->hasFormat(kGifMimeType);
    return format == host::win::CF_BITMAP && data->hasImage();
}

// The format's earlier copy goes: its handle is no longer valid.
void TQtClipboard::Keep(std::uint16_t format, host::win::HANDLE data) {
    host::win::HANDLE& slot = Fetched_[format];
    if (slot != 0)
        host::win::ReleaseClipboardData(format, slot);
    slot = data;
}

void TQtClipboard::ReleaseFetched() {
    for (const auto& [format, data] : Fetched_)
        if (data != 0)
            host::win::ReleaseClipboardData(format, data);
    Fetched_.clear();
}

} // namespace desktop
