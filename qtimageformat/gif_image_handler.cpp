#include "qtimageformat/gif_image_handler.h"

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <algorithm>
#include <exception>

#include "imageio/gif_encoder.h"
#include "qtimageformat/qimage_pictures.h"

namespace qtimageformat {

namespace {

// Qt reads a description as "key: value" entries apart by blank lines: the comments are one
// entry, Description, with blank lines inside them made single line breaks.
QString DescriptionText(const std::string& comments) {
    if (comments.empty())
        return {};
    QString text = QString::fromStdString(comments);
    while (text.contains(QStringLiteral("\n\n")))
        text.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    return QStringLiteral("Description: ") + text;
}

} // namespace

bool GifImageHandler::CanRead(QIODevice* device) {
    if (device == nullptr)
        return false;
    const QByteArray signature = device->peek(6);
    return signature == "GIF87a" || signature == "GIF89a";
}

bool GifImageHandler::canRead() const {
    if (Animation_)
        return Current_ < static_cast<int>(Animation_->Pictures.size());
    if (Failed_ || !CanRead(device()))
        return false;
    setFormat("gif");
    return true;
}

bool GifImageHandler::Played() const {
    if (Animation_ || Failed_)
        return Animation_.has_value();
    const QByteArray bytes = device()->readAll();
    try {
        Animation_ = gifimage::imageio::PlayAnimation(
            reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size()));
    } catch (const std::exception& error) {
        qWarning("gif image format: %s", error.what());
        Failed_ = true;
    }
    if (Animation_ && Animation_->Truncated)
        qWarning("gif image format: the animation is cut short after %d pictures, which "
                 "reach the image size limit",
                 static_cast<int>(Animation_->Pictures.size()));
    return Animation_.has_value();
}

bool GifImageHandler::read(QImage* image) {
    if (!Played() || Current_ >= imageCount())
        return false;
    const gifimage::imageio::TShownPicture& picture = Animation_->Pictures[Current_];
    QImage shown(Animation_->Width, Animation_->Height, QImage::Format_ARGB32);
    if (shown.isNull())
        return false;
    for (int y = 0; y < shown.height(); ++y)
        std::copy_n(picture.Pixels.data() + static_cast<std::size_t>(y) * shown.width(),
                    shown.width(), reinterpret_cast<std::uint32_t*>(shown.scanLine(y)));
    if (!Animation_->Comments.empty())
        shown.setText(QStringLiteral("Description"), QString::fromStdString(Animation_->Comments));
    *image = shown;
    ++Current_;
    return true;
}

bool GifImageHandler::write(const QImage& image) {
    if (image.isNull())
        return false;
    try {
        gifimage::imageio::TEncodeOptions options;
        options.Dither = DitherForQuality(Quality_);
        options.Comment = Description_.toStdString();
        gifimage::imageio::TGifEncoder encoder(options);
        AddImage(encoder, image, 0);
        const std::vector<std::uint8_t> bytes = encoder.Finish();
        const auto size = static_cast<qint64>(bytes.size());
        return device()->write(reinterpret_cast<const char*>(bytes.data()), size) == size;
    } catch (const std::exception& error) {
        qWarning("gif image format: %s", error.what());
        return false;
    }
}

bool GifImageHandler::supportsOption(ImageOption option) const {
    return option == Size || option == Animation || option == Description || option == Quality;
}

QVariant GifImageHandler::option(ImageOption option) const {
    if (option == Quality)
        return Quality_;
    if (!Played())
        return {};
    switch (option) {
    case Size:
        return QSize(Animation_->Width, Animation_->Height);
    case Animation:
        return Animation_->Pictures.size() > 1;
    case Description:
        return DescriptionText(Animation_->Comments);
    default:
        return {};
    }
}

void GifImageHandler::setOption(ImageOption option, const QVariant& value) {
    if (option == Quality)
        Quality_ = value.toInt();
    else if (option == Description)
        Description_ = value.toString();
}

bool GifImageHandler::jumpToNextImage() {
    return jumpToImage(Current_ + 1);
}

bool GifImageHandler::jumpToImage(int imageNumber) {
    if (!Played() || imageNumber < 0 || imageNumber >= imageCount())
        return false;
    Current_ = imageNumber;
    return true;
}

int GifImageHandler::imageCount() const {
    return Played() ? static_cast<int>(Animation_->Pictures.size()) : 0;
}

int GifImageHandler::loopCount() const {
    return Played() ? Animation_->Repetitions : 0;
}

// Qt asks after a read: the wait that follows the picture just read.
int GifImageHandler::nextImageDelay() const {
    if (!Played() || Animation_->Pictures.empty())
        return 0;
    const int shown = Current_ > 0 ? Current_ - 1 : 0;
    return Animation_->Pictures[static_cast<std::size_t>(shown)].DelayMs;
}

int GifImageHandler::currentImageNumber() const {
    return Current_;
}

} // namespace qtimageformat
