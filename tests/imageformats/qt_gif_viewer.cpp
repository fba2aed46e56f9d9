// A small Qt image viewer: the file named plays in a window through QMovie, which reads it with
// whichever GIF plugin Qt finds on its plugin path.

#include <QApplication>
#include <QLabel>
#include <QMovie>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2)
        return 2;
    QMovie movie(QString::fromLocal8Bit(argv[1]), "gif");
    if (!movie.isValid())
        return 1;
    // The movie knows its size once it has read its first picture.
    movie.jumpToFrame(0);
    QLabel view;
    view.setWindowTitle(QStringLiteral("qt-gif-viewer"));
    view.setAlignment(Qt::AlignCenter);
    view.setMovie(&movie);
    view.resize(movie.frameRect().size() + QSize(40, 40));
    view.show();
    movie.start();
    return QApplication::exec();
}
