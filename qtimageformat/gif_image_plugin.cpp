// The plugin by which Qt finds the GIF handler: it reads files that begin as GIF files do, and
// writes any image asked for in the format "gif".

#include <QImageIOPlugin>

#include "qtimageformat/gif_image_handler.h"

namespace qtimageformat {

class GifImagePlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "gif_image_plugin.json")

public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override {
        if (format == "gif")
            return CanRead | CanWrite;
        if (!format.isEmpty() || device == nullptr || !device->isOpen())
            return {};
        Capabilities capabilities;
        if (device->isReadable() && GifImageHandler::CanRead(device))
            capabilities |= CanRead;
        if (device->isWritable())
            capabilities |= CanWrite;
        return capabilities;
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override {
        auto* handler = new GifImageHandler;
        handler->setDevice(device);
        handler->setFormat(format.isEmpty() ? QByteArray("gif") : format);
        return handler;
    }
};

} // namespace qtimageformat

#include "gif_image_plugin.moc"
