#include "app/image_control.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QtGlobal>
#include <exception>

#include "app/qt_loop_timer.h"
#include "app/x11_connection.h"
#include "desktop/surface_image.h"
#include "host/graphics/graphic.h"

namespace lumette {

TImage::TImage(QWidget* parent, QSize designSize, host::TColor backgroundColor)
    : QWidget(parent), BackgroundColor_(backgroundColor) {
    setFixedSize(designSize);
    // Qt paints every pixel from the surface; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Surface_.Canvas().Brush().SetColor(BackgroundColor_);
    Surface_.Canvas().OnChange = [this](host::TObject*) { CanvasChanged(); };
    Picture_.OnChange = [this](host::TObject*) { PictureChanged(); };
}

TImage::~TImage() {
    Picture_.OnChange = nullptr;
    Picture_.Assign(nullptr);
}

host::TRect TImage::PictureRect() const {
    const int left = (width() - Picture_.Width()) / 2;
    const int top = (height() - Picture_.Height()) / 2;
    return {left, top, left + Picture_.Width(), top + Picture_.Height()};
}

void TImage::PictureChanged() {
    if (Picture_.Width() > 0 && Picture_.Height() > 0)
        setFixedSize(Picture_.Width(), Picture_.Height());
    update();
}

// A painter changes the canvas several times in one frame (what the frame before left, then
// the frame): the window gets the result once, when the painter's step is over (a painter on
// the message loop) or from the event loop (any other).
void TImage::CanvasChanged() {
    if (Drawing_)
        return;
    if (!Output_) {
        update();
        return;
    }
    if (ChangesPending_)
        return;
    ChangesPending_ = true;
    auto show = [image = QPointer<TImage>(this)] {
        if (image)
            image->ShowChanges();
    };
    if (!RunAfterLoopStep(show))
        QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
}

void TImage::ShowChanges() {
    ChangesPending_ = false;
    if (Surface_.Empty() || !isVisible())
        return;
    ViewSurface();
    Output_->ShowChanges(Shown_, mapTo(window(), QPoint(0, 0)));
}

// The surface follows the control's size; new areas take the background colour (the brush).
void TImage::FitSurface() {
    if (Surface_.Width() != width() || Surface_.Height() != height()) {
        Drawing_ = true;
        Surface_.SetSize(width(), height());
        Drawing_ = false;
    }
}

// A still picture is drawn again on every paint; an animated one starts its painter on the
// first paint, and later paints of the same canvas and rectangle leave that painter running.
void TImage::DrawPicture() {
    host::TGraphic* graphic = Picture_.Graphic();
    if (!graphic)
        return;
    Drawing_ = true;
    try {
        graphic->Draw(Surface_.Canvas(), PictureRect());
    } catch (const std::exception& e) {
        // Nothing may leave a paint event; the window keeps what it showed before.
        qWarning("lumette: drawing the picture failed: %s", e.what());
    }
    Drawing_ = false;
}

// The surface is shown through an image that shares its pixels.
void TImage::ViewSurface() {
    if (Shown_.size() != QSize(Surface_.Width(), Surface_.Height()) ||
        Shown_.constBits() != Surface_.ScanLine(0))
        Shown_ = desktop::SurfaceView(Surface_);
}

void TImage::OpenOutput() {
    OutputOpened_ = true;
    // Qt scales what it paints on screens with more pixels per point; the output would not.
    if (devicePixelRatio() == 1)
        Output_ =
            TX11WindowOutput::For(X11Connection(), static_cast<std::uint32_t>(window()->winId()));
}

// A paint copies only the area it repaints into the window, and tells the output so.
void TImage::paintEvent(QPaintEvent* event) {
    FitSurface();
    DrawPicture();
    if (Surface_.Empty())
        return;
    if (!OutputOpened_)
        OpenOutput();
    ViewSurface();
    const QRect area = event->rect();
    QPainter painter(this);
    painter.drawImage(area.topLeft(), Shown_, area);
    if (Output_)
        Output_->Drawn(Shown_, area);
}

void TImage::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown)
        OnMouseDown(event->button(), event->globalPosition().toPoint());
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    if (OnMouseMove)
        OnMouseMove(event->buttons(), event->globalPosition().toPoint());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (OnMouseUp)
        OnMouseUp(event->button(), event->globalPosition().toPoint());
}

} // namespace lumette
