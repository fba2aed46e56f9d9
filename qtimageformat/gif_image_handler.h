#pragma once
// The handler of Qt's image reading and writing for GIF files. Reading plays the whole file at
// once on first use, as the library's painter shows it, and then hands out the pictures one by
// one with the painter's waits; writing makes a still of one QImage.

#include <QImageIOHandler>
#include <QVariant>
#include <optional>

#include "imageio/played_animation.h"

namespace qtimageformat {

class GifImageHandler : public QImageIOHandler {
public:
    // Whether the device's next bytes begin a GIF file; the device is left where it was.
    static bool CanRead(QIODevice* device);

    bool canRead() const override;
    bool read(QImage* image) override;
    bool write(const QImage& image) override;

    bool supportsOption(ImageOption option) const override;
    QVariant option(ImageOption option) const override;
    void setOption(ImageOption option, const QVariant& value) override;

    bool jumpToNextImage() override;
    bool jumpToImage(int imageNumber) override;
    int imageCount() const override;
    int loopCount() const override;
    int nextImageDelay() const override;
    int currentImageNumber() const override;

private:
    // Reads and plays the device's file once; false when it could not be.
    bool Played() const;

    mutable std::optional<gifimage::imageio::TPlayedAnimation> Animation_;
    mutable bool Failed_ = false;
    int Current_ = 0;
    // Writing options.
    int Quality_ = -1;
    QString Description_;
};

} // namespace qtimageformat
