// A program of another project that writes a GIF animation of QImages, with the package's
// CMake files.
#include <QBuffer>
#include <QImage>
#include <cstdio>

#include "qtimageformat/gif_animation_writer.h"

int main() {
    GifAnimationWriter writer;
    for (const QRgb color : {0xFFFF0000u, 0xFF0000FFu}) {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(color);
        writer.addFrame(picture, 100);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!writer.finish(buffer) || !bytes.startsWith("GIF89a"))
        return 1;
    std::puts("an animation was written");
}
