// Lumette: the picture of the day in a small window that stays above the others.
//
// Start-up runs in this order: the window system connection, the platform layer on Qt, the
// GIF library, the embedded pictures, then Form1 (whose FormCreate loads the day's picture
// before the window is first shown); the event loop runs until the window closes, and the
// same things go down again in the opposite order: the window first, which stops the
// animation before its image goes, then the library, the hooks and the connection.

#include <QApplication>
#include <QDate>
#include <QIcon>
#include <QMessageBox>

#include "app/calendar_form.h"
#include "app/form_description.h"
#include "app/picture_resources.h"
#include "app/qt_host.h"
#include "gif/platform/library_startup.h"

namespace {

void ShowExceptionMessage(const QString& message) {
    QMessageBox::critical(nullptr, QString::fromUtf8(lumette::form::kCaption), message);
}

int RunCalendar() {
    lumette::TForm1 form1({&QDate::currentDate, &ShowExceptionMessage});
    form1.show();
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("lumette"));
    QApplication::setWindowIcon(QIcon(QString::fromUtf8(lumette::form::kIcon)));
    lumette::TQtHost host;
    gifimage::TGIFImageLibrary library;
    lumette::RegisterPictureResources();
    return RunCalendar();
}
