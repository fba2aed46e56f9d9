#include "qtimageformat/qimage_pictures.h"

namespace qtimageformat {

void AddImage(gifimage::imageio::TGifEncoder& encoder, const QImage& image, int delay) {
    const bool indexed = image.format() == QImage::Format_Indexed8 ||
                         image.format() == QImage::Format_Mono ||
                         image.format() == QImage::Format_MonoLSB;
    if (indexed) {
        const QImage bytes = image.convertToFormat(QImage::Format_Indexed8);
        gifimage::imageio::TIndexedPicture picture{
            bytes.width(), bytes.height(), bytes.constBits(), bytes.bytesPerLine(), {}};
        for (const QRgb color : bytes.colorTable())
            picture.Table.push_back(color);
        encoder.Add(picture, delay);
        return;
    }
    const QImage words = image.convertToFormat(QImage::Format_ARGB32);
    encoder.Add(
        gifimage::imageio::TArgbPicture{words.width(), words.height(),
                                        reinterpret_cast<const std::uint32_t*>(words.constBits()),
                                        words.bytesPerLine() / 4},
        delay);
}

gifimage::TDitherMethod DitherForQuality(int quality) {
    return quality == 0 ? gifimage::ditherNone : gifimage::ditherFloydSteinberg;
}

} // namespace qtimageformat
