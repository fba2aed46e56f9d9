// The Qt handler as QImageReader, QMovie and QImageWriter drive it.

#include <QBuffer>
#include <QImage>
#include <cstdlib>

#include "fuzz/module_targets.h"
#include "qtimageformat/gif_image_handler.h"

namespace fuzzing {

void ReadThroughQtHandler(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    qtimageformat::GifImageHandler reader;
    reader.setDevice(&buffer);
    if (!reader.canRead())
        return;
    const int count = reader.imageCount();
    QImage first;
    for (int i = 0; i < count; ++i) {
        QImage image;
        if (!reader.read(&image) || image.size() != reader.option(QImageIOHandler::Size).toSize())
            std::abort();
        if (i == 0)
            first = image;
        reader.nextImageDelay();
    }
    if (reader.canRead() || (count > 0 && !reader.jumpToImage(0)))
        std::abort();
    if (first.isNull())
        return;
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    qtimageformat::GifImageHandler writer;
    writer.setDevice(&out);
    if (!writer.write(first) || !written.startsWith("GIF8"))
        std::abort();
}

} // namespace fuzzing
