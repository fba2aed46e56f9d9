// Another program on the desktop, written with Qt alone: it offers a GIF stream (image/gif) or a
// picture on the clipboard, or takes what the clipboard holds.
//
//   clipboard_peer offer-gif FILE     offers the file's bytes as image/gif
//   clipboard_peer offer-image FILE   offers the picture in the file as an image
//   clipboard_peer take FOLDER        writes FOLDER/taken.gif (image/gif) and FOLDER/taken.png
//
// An offering peer prints "offered" once the clipboard is its own and stays until another
// program takes the clipboard over, or for 30 seconds.

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication application(argc, argv);
    if (argc != 3)
        return 2;
    const QString command = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (command == "take") {
        const QMimeData* data = clipboard->mimeData();
        if (data->hasFormat("image/gif")) {
            QFile gif(path + "/taken.gif");
            if (!gif.open(QIODevice::WriteOnly) || gif.write(data->data("image/gif")) < 0)
                return 1;
        }
        if (data->hasImage() && !qvariant_cast<QImage>(data->imageData()).save(path + "/taken.png"))
            return 1;
        return 0;
    }
    auto* data = new QMimeData;
    if (command == "offer-gif") {
        QFile gif(path);
        if (!gif.open(QIODevice::ReadOnly))
            return 1;
        data->setData("image/gif", gif.readAll());
    } else if (command == "offer-image") {
        data->setImageData(QImage(path));
    } else {
        return 2;
    }
    clipboard->setMimeData(data);
    QObject::connect(clipboard, &QClipboard::dataChanged, [clipboard] {
        if (!clipboard->ownsClipboard())
            QCoreApplication::quit();
    });
    QTimer::singleShot(30000, &QCoreApplication::quit);
    std::printf("offered\n");
    std::fflush(stdout);
    return QGuiApplication::exec();
}
