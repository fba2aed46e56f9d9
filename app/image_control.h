#pragma once
// TImage: the control that shows a picture. It holds a TPicture, takes the size of its picture
// (AutoSize) and draws it centred (Center) by calling the graphic's Draw on a canvas of its
// own, a bitmap surface that Qt then shows. The surface starts in the colour of the window
// behind the control, which therefore shows wherever the picture is transparent.
//
// Animation painters draw on that canvas too, through calls that run on the main thread; the
// changes of one frame are shown together once the painter's step is over. On X11 they go
// straight to the window (x11_window_output.h), elsewhere they schedule a repaint by Qt.
// Everything here runs on the main thread.

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

#include "host/core/colors.h"
#include "host/core/types.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/picture.h"

#include "app/x11_window_output.h"

namespace lumette {

class TImage : public QWidget {
public:
    // The control has the given design size until a picture gives it another one.
    TImage(QWidget* parent, QSize designSize, host::TColor backgroundColor);
    // Lets the picture go first: its painters stop before the canvas they draw on is freed.
    ~TImage() override;

    host::TPicture& Picture() { return Picture_; }
    host::TCanvas& Canvas() { return Surface_.Canvas(); }
    // Where Draw puts the picture: its own size, centred in the control.
    host::TRect PictureRect() const;

    // Mouse events over the control, with the buttons held and the position on the desktop.
    std::function<void(Qt::MouseButton button, QPoint globalPosition)> OnMouseDown;
    std::function<void(Qt::MouseButtons buttons, QPoint globalPosition)> OnMouseMove;
    std::function<void(Qt::MouseButton button, QPoint globalPosition)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PictureChanged();
    void CanvasChanged();
    void FitSurface();
    void DrawPicture();
    // Shown_ made to view the surface again after it moved or changed its size.
    void ViewSurface();
    // On the first paint, once the window exists: the X output where the window takes it.
    void OpenOutput();
    void ShowChanges();

    host::TColor BackgroundColor_;
    host::TBitmap Surface_;
    // The surface as Qt shows it: its pixels, not a copy.
    QImage Shown_;
    host::TPicture Picture_;
    bool Drawing_ = false; // the control's own Draw is changing the canvas
    bool OutputOpened_ = false;
    std::unique_ptr<TX11WindowOutput> Output_; // null: Qt shows every change
    bool ChangesPending_ = false;              // ShowChanges is posted
};

} // namespace lumette
