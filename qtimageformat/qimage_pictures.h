#pragma once
// QImages as pictures of the GIF encoder: Qt's indexed formats keep their colour table, every
// other format goes in as 32-bit colour with alpha.

#include <QImage>

#include "imageio/gif_encoder.h"

namespace qtimageformat {

// Raises std::exception as TGifEncoder::Add does.
void AddImage(gifimage::imageio::TGifEncoder& encoder, const QImage& image, int delay);

// The dither a Quality option asks for: 0 none, any other value (and the default, -1)
// Floyd-Steinberg.
gifimage::TDitherMethod DitherForQuality(int quality);

} // namespace qtimageformat
