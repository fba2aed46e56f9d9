// The start-up baseline of the desktop benchmark: an empty Qt 6 window of the calendar's kind
// (frameless, above the others), shown and left to the event loop.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("Empty"));
    window.resize(76, 139);
    window.show();
    return QApplication::exec();
}
