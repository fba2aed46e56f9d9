#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/calendar_form.h"
#include "app/home_page.h"
#include "app/picture_resources.h"
#include "app/qt_host.h"
#include "gif/base/messages.h"
#include "gif/base/settings.h"
#include "gif/model/drawing/painter.h"
#include "gif/model/facade/image.h"
#include "gif/platform/library_startup.h"
#include "host/core/gdi_objects.h"
#include "host/core/resource_stream.h"

namespace {

using lumette::TForm1;
using lumette::TImage;

// Receives the URLs that the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened.push_back(url); }
};

class CalendarForm : public testing::Test {
protected:
    void SetUp() override { gifimage::DefaultPaintOptions = gifimage::kInitialPaintOptions; }
    // Some tests replace or remove a picture; the next test gets the embedded set again.
    void TearDown() override { lumette::RegisterPictureResources(); }

    std::unique_ptr<TForm1> MakeForm(QDate today) {
        return std::make_unique<TForm1>(lumette::TFormServices{
            [this, today] {
                ++DateReads;
                return today;
            },
            [this](const QString& message) { Reports.push_back(message.toStdString()); }});
    }

    static void SendMouse(QWidget& widget, QEvent::Type type, QPoint global, Qt::MouseButton button,
                          Qt::MouseButtons buttons) {
        QMouseEvent event(type, widget.mapFromGlobal(global), global, button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }

    lumette::TQtHost Host;
    gifimage::TGIFImageLibrary Library;
    int DateReads = 0;
    std::vector<std::string> Reports;
};

// The library's defaults, painting straight onto the canvas from the window's own timers.
constexpr gifimage::TGIFPaintOptions kCalendarPaintOptions =
    gifimage::kInitialPaintOptions | gifimage::poDirectPaint | gifimage::poMessageLoop;

struct DayCase {
    QDate Today;
    int Width, Height, Frames;
};

TEST_F(CalendarForm, FormCreateGivesImage1TheDaysPictureAndTheWindowItsSize) {
    const DayCase cases[] = {
        {QDate(2025, 11, 30), 367, 119, 1}, {QDate(2025, 12, 1), 100, 113, 12},
        {QDate(2025, 12, 4), 115, 115, 12}, {QDate(2025, 12, 24), 175, 136, 3},
        {QDate(2026, 1, 1), 367, 119, 1},   {QDate(2024, 2, 29), 367, 119, 1},
    };
    for (const DayCase& day : cases) {
        SCOPED_TRACE(day.Today.toString(Qt::ISODate).toStdString());
        DateReads = 0;
        gifimage::DefaultPaintOptions = gifimage::kInitialPaintOptions;
        const auto form = MakeForm(day.Today);
        EXPECT_TRUE(Reports.empty());
        EXPECT_EQ(DateReads, 1);
        const auto* image =
            dynamic_cast<const gifimage::TGIFImage*>(form->Image1().Picture().Graphic());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Width(), day.Width);
        EXPECT_EQ(image->Height(), day.Height);
        EXPECT_EQ(image->Frames().ItemCount(), day.Frames);
        EXPECT_EQ(gifimage::DefaultPaintOptions, kCalendarPaintOptions);
        EXPECT_EQ(image->PaintOptions(), kCalendarPaintOptions);
        EXPECT_EQ(form->Image1().size(), QSize(day.Width, day.Height));
        EXPECT_EQ(form->Image1().pos(), QPoint(0, 0));
        // Fitted to the picture, and the user cannot resize it.
        EXPECT_EQ(form->minimumSize(), QSize(day.Width, day.Height));
        EXPECT_EQ(form->maximumSize(), QSize(day.Width, day.Height));
    }
}

TEST_F(CalendarForm, APictureThatFailsToLoadIsReportedAndTheWindowStillOpens) {
    // A resource that is no GIF at all.
    static const char kNotAGif[] = "JPEG bytes, no GIF at all";
    struct FailureCase {
        const char* What;
        void (*Damage)();
        std::string Message;
    };
    const FailureCase cases[] = {
        {"damaged picture",
         [] { host::RegisterResource("Bild1", "GIF", kNotAGif, sizeof kNotAGif - 1); },
         gifimage::messages::sBadSignature},
        {"missing picture", [] { host::UnregisterResource("Bild1", "GIF"); },
         "Resource Bild1 not found"},
    };
    for (const FailureCase& failure : cases) {
        SCOPED_TRACE(failure.What);
        Reports.clear();
        gifimage::DefaultPaintOptions = gifimage::kInitialPaintOptions;
        failure.Damage();
        const auto form = MakeForm(QDate(2025, 12, 1));
        EXPECT_EQ(Reports, std::vector<std::string>{failure.Message});
        EXPECT_EQ(form->Image1().Picture().Graphic(), nullptr);
        EXPECT_EQ(gifimage::DefaultPaintOptions, kCalendarPaintOptions);
        // Image1 keeps its design size and the window fits it.
        EXPECT_EQ(form->Image1().size(), QSize(105, 105));
        EXPECT_EQ(form->size(), QSize(105, 105));
        form->show();
        EXPECT_TRUE(form->isVisible());
        lumette::RegisterPictureResources();
    }
}

TEST_F(CalendarForm, WindowIsBorderlessStaysOnTopAndIsCentredWhenFirstShown) {
    const auto form = MakeForm(QDate(2025, 11, 30));
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->windowTitle(), "Lumette");
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(166, 202, 240));

    form->show();
    // The icons come from the event loop once the window is shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->windowIcon().isNull(); }));
    const QRect screen = form->screen()->geometry();
    const QPoint centred(screen.x() + (screen.width() - 367) / 2,
                         screen.y() + (screen.height() - 119) / 2);
    EXPECT_EQ(form->pos(), centred);
    // Only the first show centres: a window the user moved stays where it was put.
    form->move(10, 20);
    form->hide();
    form->show();
    EXPECT_EQ(form->pos(), QPoint(10, 20));
}

TEST_F(CalendarForm, ARightClickOpensTheMenuWithItsThreeEntriesInOrder) {
    const auto form = MakeForm(QDate(2025, 12, 1));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, QPoint(30, 40));
    QMenu& menu = form->PopupMenu1();
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));

    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0], &form->Beenden());
    EXPECT_EQ(items[0]->text(), "Lumette beenden");
    EXPECT_FALSE(items[0]->icon().isNull());
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2], &form->WWW1());
    EXPECT_EQ(items[2]->text(), QString::fromUtf8(lumette::kHomePageCaption));
    EXPECT_FALSE(items[2]->icon().isNull());
    menu.close();
}

TEST_F(CalendarForm, BeendenChecksItsItemAndClosesTheWindow) {
    const auto form = MakeForm(QDate(2025, 12, 1));
    form->show();
    EXPECT_FALSE(form->Beenden().isChecked());
    form->Beenden().trigger();
    EXPECT_TRUE(form->Beenden().isChecked());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(CalendarForm, TheWebItemOpensTheHomePage) {
    const QUrl home(QString::fromUtf8(lumette::kHomePageUrl));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(home.scheme(), &catcher, "Open");
    const auto form = MakeForm(QDate(2025, 12, 1));
    form->WWW1().trigger();
    QDesktopServices::unsetUrlHandler(home.scheme());
    EXPECT_EQ(catcher.Opened, std::vector<QUrl>{home});
}

// The painter's frames reach the window through the main thread's queue, which Qt's event loop
// serves; closing the window stops the painter before the image and the canvas go.
TEST_F(CalendarForm, AnAnimatedPicturePlaysOnOnePainterThatEndsWithTheWindow) {
    const int handlesBefore = host::gdi::LiveObjectCount();
    auto form = MakeForm(QDate(2025, 12, 1));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const auto* image =
        dynamic_cast<const gifimage::TGIFImage*>(form->Image1().Picture().Graphic());
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->CurrentPainter() != nullptr; }));
    const gifimage::TGIFPainter* painter = image->CurrentPainter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painter->HasPainted(); }));

    const QImage first = form->grab().toImage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->grab().toImage() != first; }, 2000));
    // Painting the same canvas and rectangle again keeps the painter playing.
    EXPECT_EQ(image->CurrentPainter(), painter);

    form->close();
    form.reset();
    EXPECT_EQ(host::gdi::LiveObjectCount(), handlesBefore);
}

// The offscreen platform refuses the window system's move, so the window follows the mouse.
TEST_F(CalendarForm, OnlyALeftButtonDragMovesTheWindowByTheDragDistance) {
    struct DragCase {
        const char* What;
        Qt::MouseButton Button;
        QPoint Expected; // the window's move
    };
    const DragCase cases[] = {
        {"left button", Qt::LeftButton, {40, 25}},
        {"right button", Qt::RightButton, {0, 0}},
    };
    for (const DragCase& drag : cases) {
        SCOPED_TRACE(drag.What);
        const auto form = MakeForm(QDate(2025, 12, 1));
        form->show();
        const QPoint start = form->pos();
        TImage& image = form->Image1();
        const QPoint press = image.mapToGlobal(QPoint(50, 50));
        SendMouse(image, QEvent::MouseButtonPress, press, drag.Button, drag.Button);
        SendMouse(image, QEvent::MouseMove, press + QPoint(15, 5), Qt::NoButton, drag.Button);
        SendMouse(image, QEvent::MouseMove, press + QPoint(40, 25), Qt::NoButton, drag.Button);
        EXPECT_EQ(form->pos(), start + drag.Expected);
        SendMouse(image, QEvent::MouseButtonRelease, press + QPoint(40, 25), drag.Button,
                  Qt::NoButton);
        // Once the button is up, moving the mouse moves nothing.
        SendMouse(image, QEvent::MouseMove, press + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(form->pos(), start + drag.Expected);
    }
}

} // namespace

#include "calendar_form_test.moc"
