#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

#include "app/image_control.h"
#include "app/qt_host.h"
#include "host/graphics/bitmap.h"
#include "host/threads/synchronize.h"

namespace {

using lumette::TImage;

const QColor kSkyBlue(166, 202, 240);

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        Paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

TEST(ImageControl, TakesThePicturesSizeAndShowsTheBackgroundWhereItIsTransparent) {
    TImage image(nullptr, {105, 105}, host::clSkyBlue);
    host::TBitmap bitmap;
    bitmap.SetSize(4, 3);
    bitmap.Canvas().Brush().SetColor(host::RGB(200, 0, 0));
    bitmap.Canvas().FillRect({0, 0, 4, 3});
    // The bottom-left pixel's colour is the transparent one.
    bitmap.Canvas().SetPixel(0, 2, host::RGB(0, 200, 0));
    bitmap.Canvas().SetPixel(3, 0, host::RGB(0, 200, 0));
    bitmap.SetTransparent(true);
    image.Picture().Assign(&bitmap);
    EXPECT_EQ(image.size(), QSize(4, 3));

    const QImage shown = image.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 2), kSkyBlue);
    EXPECT_EQ(shown.pixelColor(3, 0), kSkyBlue);
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(200, 0, 0));
    EXPECT_EQ(shown.pixelColor(3, 2), QColor(200, 0, 0));
}

// A painter thread draws through a call that runs on the main thread; the control shows it.
TEST(ImageControl, DrawingOnItsCanvasFromAPainterThreadIsShown) {
    lumette::TQtHost host;
    TImage image(nullptr, {8, 8}, host::clSkyBlue);
    image.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&image));
    PaintCounter counter;
    image.installEventFilter(&counter);

    std::thread painter([&] {
        host::Synchronize([&] {
            image.Canvas().Brush().SetColor(host::RGB(0, 0, 180));
            image.Canvas().FillRect({2, 2, 6, 6});
        });
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.Paints > 0; }));
    painter.join();

    const QImage shown = image.grab().toImage();
    EXPECT_EQ(shown.pixelColor(3, 3), QColor(0, 0, 180));
    EXPECT_EQ(shown.pixelColor(0, 0), kSkyBlue);
}

} // namespace
