#include "app/calendar_form.h"

#include <QColor>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QIcon>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <memory>

#include "app/day_picture.h"
#include "app/form_description.h"
#include "app/home_page.h"
#include "app/system_move.h"
#include "gif/base/settings.h"
#include "gif/model/facade/image.h"
#include "host/core/resource_stream.h"

namespace lumette {

namespace {

QColor QColorOf(host::TColor color) {
    const auto rgb = static_cast<host::COLORREF>(host::ColorToRGB(color));
    return QColor(host::GetRValue(rgb), host::GetGValue(rgb), host::GetBValue(rgb));
}

} // namespace

TForm1::TForm1(TFormServices services) : Services_(std::move(services)) {
    CreateWindow();
    CreateImage();
    CreatePopupMenu();
    RunFormCreate();
    FitToImage();
}

void TForm1::CreateWindow() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QString::fromUtf8(form::kCaption));
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColorOf(form::kColor));
    setPalette(colors);
    setAutoFillBackground(true);
    setGeometry(form::kDesignLeft, form::kDesignTop, form::kDesignClientWidth,
                form::kDesignClientHeight);
}

void TForm1::CreateImage() {
    Image1_ = new TImage(this, {form::kImageDesignWidth, form::kImageDesignHeight}, form::kColor);
    Image1_->move(0, 0);
    Image1_->OnMouseDown = [this](Qt::MouseButton button, QPoint at) {
        Image1MouseDown(button, at);
    };
    Image1_->OnMouseMove = [this](Qt::MouseButtons buttons, QPoint at) {
        Image1MouseMove(buttons, at);
    };
    Image1_->OnMouseUp = [this](Qt::MouseButton button, QPoint at) { Image1MouseUp(button, at); };
}

void TForm1::CreatePopupMenu() {
    PopupMenu1_ = new QMenu(this);
    Beenden_ = PopupMenu1_->addAction(QString::fromUtf8(form::kBeendenCaption));
    Beenden_->setCheckable(true);
    connect(Beenden_, &QAction::triggered, this, [this] { BeendenClick(); });
    N1_ = PopupMenu1_->addSeparator();
    WWW1_ = PopupMenu1_->addAction(QString::fromUtf8(kHomePageCaption));
    connect(WWW1_, &QAction::triggered, this, [this] { WWW1Click(); });
}

void TForm1::RunFormCreate() {
    try {
        FormCreate();
    } catch (const std::exception& e) {
        Services_.ShowException(QString::fromUtf8(e.what()));
    } catch (...) {
        Services_.ShowException(QStringLiteral("Unknown error"));
    }
}

void TForm1::FormCreate() {
    // Every image made from now on paints its animation straight onto the canvas it is drawn
    // on, the copy inside Image1's picture among them, from the timers of the window's own
    // event loop: one wake-up per frame, and no thread to hand each frame over.
    gifimage::DefaultPaintOptions |= gifimage::poDirectPaint | gifimage::poMessageLoop;
    const QDate today = Services_.Today(); // read once: one date decides
    const std::string name = DayResourceName(today.month(), today.day());
    host::TResourceStream stream(host::HInstance, name, "GIF");
    // Declared after the stream, so destroyed before it, also when loading or copying fails.
    auto image = std::make_unique<gifimage::TGIFImage>();
    image->LoadFromStream(stream);
    Image1_->Picture().Assign(image.get());
}

// AutoSize: the client area takes the extent of Image1, and the user cannot resize it.
void TForm1::FitToImage() {
    setFixedSize(Image1_->geometry().right() + 1, Image1_->geometry().bottom() + 1);
}

void TForm1::setVisible(bool visible) {
    const bool first = visible && !Centred_;
    if (first) {
        Centred_ = true;
        CentreOnDesktop();
    }
    QWidget::setVisible(visible);
    if (first) {
        StayOnTop_ = std::make_unique<TStayOnTop>(*this);
        QTimer::singleShot(0, this, [this] { LoadIcons(); });
    }
}

// The first picture Qt reads loads its image-format modules, which kept the window from being
// mapped for more than a millisecond: the icons come once the window is there, from the event
// loop. The window manager takes the window's icon when it changes; the menu has its pictures
// long before anyone can open it.
void TForm1::LoadIcons() {
    setWindowIcon(QIcon(QString::fromUtf8(form::kIcon)));
    Beenden_->setIcon(QIcon(QString::fromUtf8(form::kBeendenPicture)));
    WWW1_->setIcon(QIcon(QString::fromUtf8(form::kWWW1Picture)));
}

// Centred on the whole screen, not its free work area. x + (W - w) / 2 rounds as the
// desktop's own centring does; QRect::center() would round the other way for even sizes.
void TForm1::CentreOnDesktop() {
    const QScreen* desktop = screen();
    if (!desktop)
        return;
    const QRect area = desktop->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu1_->popup(event->globalPos());
}

void TForm1::BeendenClick() {
    close();
}

// A press alone moves nothing: it may be the first half of a click whose release comes with
// it (a tap on a touchpad). A window manager asked for its move then would wait for a release
// that has already gone by, and the window would stick to the pointer until the next click.
void TForm1::Image1MouseDown(Qt::MouseButton button, QPoint globalPosition) {
    if (button != Qt::LeftButton)
        return;
    Drag_ = TDrag::Pressed;
    DragMouseStart_ = globalPosition;
    DragWindowStart_ = pos();
}

// The release reaches the window only where the window manager has not taken the pointer yet:
// its move is withdrawn, and the window goes where the drag ended.
void TForm1::Image1MouseUp(Qt::MouseButton button, QPoint globalPosition) {
    if (button != Qt::LeftButton)
        return;
    if (Drag_ == TDrag::BySystem) {
        CancelSystemMove(*this);
        move(DragWindowStart_ + (globalPosition - DragMouseStart_));
    }
    Drag_ = TDrag::None;
}

void TForm1::Image1MouseMove(Qt::MouseButtons buttons, QPoint globalPosition) {
    if (!(buttons & Qt::LeftButton)) {
        Drag_ = TDrag::None; // the release went to someone else (a window manager's move)
        return;
    }
    if (Drag_ == TDrag::Pressed && globalPosition != DragMouseStart_)
        StartDrag(globalPosition);
    else if (Drag_ == TDrag::ByMouse)
        move(DragWindowStart_ + (globalPosition - DragMouseStart_));
}

// The window manager's move is asked for as from the press, so that it makes up the way the
// mouse came since then and the window moves by exactly the drag. Where nobody offers that move
// (no window manager, or one without that service), the window follows the mouse itself.
void TForm1::StartDrag(QPoint globalPosition) {
    if (StartSystemMove(*this, DragMouseStart_)) {
        Drag_ = TDrag::BySystem;
        return;
    }
    Drag_ = TDrag::ByMouse;
    move(DragWindowStart_ + (globalPosition - DragMouseStart_));
}

void TForm1::WWW1Click() {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(kHomePageUrl)));
}

} // namespace lumette
