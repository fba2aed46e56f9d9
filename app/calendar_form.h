#pragma once
// TForm1: the calendar window. Borderless, above other windows, exactly as large as the
// picture of the day, which its one control Image1 shows; a left-button drag on the picture
// moves it, and its context menu PopupMenu1 quits or opens the maker's home page. Everything
// here runs on the main thread.

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/image_control.h"
#include "app/stay_on_top.h"

namespace lumette {

// What the window takes from its application: today's date and the standard report of an
// exception that escapes a handler (a message box with the exception's message).
struct TFormServices {
    std::function<QDate()> Today;
    std::function<void(const QString& message)> ShowException;
};

class TForm1 : public QWidget {
public:
    // Creates the window from its description, then runs FormCreate. An exception escaping
    // FormCreate is reported through ShowException, and the window is made all the same.
    explicit TForm1(TFormServices services);

    // Loads the picture of the day into Image1.
    void FormCreate();
    // Toggles the item's check mark (Qt does that for a checkable item), then closes the
    // window, which ends the program.
    void BeendenClick();
    // With the left button held, moves the window with the mouse: the first motion hands the
    // move to the window system where it takes it, else the window follows the mouse itself.
    void Image1MouseMove(Qt::MouseButtons buttons, QPoint globalPosition);
    // Opens the home page in the desktop's default browser; a failure is not reported.
    void WWW1Click();

    TImage& Image1() { return *Image1_; }
    QMenu& PopupMenu1() { return *PopupMenu1_; }
    QAction& Beenden() { return *Beenden_; }
    QAction& N1() { return *N1_; }
    QAction& WWW1() { return *WWW1_; }

    // The first show centres the window before Qt makes its native window, so that the
    // window system knows from the start where it stands (its own move starts from there),
    // and from then on the window keeps itself on top where no window manager does.
    void setVisible(bool visible) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void CreateWindow();
    void CreateImage();
    void CreatePopupMenu();
    void RunFormCreate();
    void FitToImage();
    void CentreOnDesktop();
    void LoadIcons();
    void Image1MouseDown(Qt::MouseButton button, QPoint globalPosition);
    void Image1MouseUp(Qt::MouseButton button, QPoint globalPosition);
    void StartDrag(QPoint globalPosition);

    TFormServices Services_;
    TImage* Image1_ = nullptr;
    QMenu* PopupMenu1_ = nullptr;
    QAction* Beenden_ = nullptr;
    QAction* N1_ = nullptr;
    QAction* WWW1_ = nullptr;
    bool Centred_ = false;
    std::unique_ptr<TStayOnTop> StayOnTop_;

    // Dragging: where the mouse and the window were when the left button went down, and who
    // moves the window once the mouse has moved with the button held.
    enum class TDrag { None, Pressed, BySystem, ByMouse };
    TDrag Drag_ = TDrag::None;
    QPoint DragMouseStart_;
    QPoint DragWindowStart_;
};

} // namespace lumette
