#include "qtimageformat/gif_animation_writer.h"

#include <QSaveFile>
#include <exception>

#include "imageio/gif_encoder.h"
#include "qtimageformat/qimage_pictures.h"

GifAnimationWriter::GifAnimationWriter() = default;
GifAnimationWriter::~GifAnimationWriter() = default;

void GifAnimationWriter::setLoopCount(int loopCount) {
    LoopCount_ = loopCount;
}

void GifAnimationWriter::setQuality(int quality) {
    Quality_ = quality;
}

void GifAnimationWriter::setColorCount(int colors) {
    Colors_ = colors;
}

void GifAnimationWriter::setDescription(const QString& text) {
    Description_ = text;
}

void GifAnimationWriter::setOptimizeLevel(int level) {
    OptimizeLevel_ = level;
}

bool GifAnimationWriter::addFrame(const QImage& image, int delayMs) {
    if (image.isNull()) {
        Error_ = QStringLiteral("a null image has no pixels to write");
        return false;
    }
    Frames_.append(image);
    Delays_.append(delayMs);
    return true;
}

int GifAnimationWriter::frameCount() const {
    return static_cast<int>(Frames_.size());
}

bool GifAnimationWriter::Encode(QByteArray& bytes) {
    try {
        gifimage::imageio::TEncodeOptions options;
        options.Dither = qtimageformat::DitherForQuality(Quality_);
        options.Colors = Colors_;
        options.Comment = Description_.toStdString();
        options.Repetitions = LoopCount_;
        options.OptimizeLevel = OptimizeLevel_;
        gifimage::imageio::TGifEncoder encoder(options);
        for (qsizetype i = 0; i < Frames_.size(); ++i)
            // Hundredths of a second, rounded to the nearest, as the file keeps them.
            qtimageformat::AddImage(encoder, Frames_[i], (Delays_[i] + 5) / 10);
        const std::vector<std::uint8_t> encoded = encoder.Finish();
        bytes = QByteArray(reinterpret_cast<const char*>(encoded.data()),
                           static_cast<qsizetype>(encoded.size()));
    } catch (const std::exception& error) {
        Error_ = QString::fromStdString(error.what());
        return false;
    }
    return true;
}

void GifAnimationWriter::StartAnew() {
    Frames_.clear();
    Delays_.clear();
}

bool GifAnimationWriter::finish(QIODevice& device) {
    QByteArray bytes;
    if (!Encode(bytes))
        return false;
    if (device.write(bytes) != bytes.size()) {
        Error_ = device.errorString();
        return false;
    }
    StartAnew();
    return true;
}

bool GifAnimationWriter::finish(const QString& fileName) {
    QByteArray bytes;
    if (!Encode(bytes))
        return false;
    // Replaced only once the whole file is written.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Error_ = file.errorString();
        return false;
    }
    StartAnew();
    return true;
}

QString GifAnimationWriter::errorString() const {
    return Error_;
}
