#include "app/stay_on_top.h"

#include "app/x11_connection.h"

#include <QCoreApplication>
#include <QWidget>
#include <xcb/xcb.h>

namespace lumette {

namespace {

constexpr int kMinimumRaiseIntervalMs = 200;

struct TArea {
    int Left, Top, Right, Bottom;
};

TArea AreaOf(xcb_connection_t* connection, xcb_window_t window) {
    const auto geometry =
        Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return {0, 0, 0, 0};
    const int border = 2 * geometry->border_width;
    return {geometry->x, geometry->y, geometry->x + geometry->width + border,
            geometry->y + geometry->height + border};
}

bool Overlap(const TArea& a, const TArea& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// A window mapped on the screen that takes part in window management; menus and tooltips
// bypass it (override-redirect) and are meant to stand above everything for a moment.
bool IsOrdinaryViewable(xcb_connection_t* connection, xcb_window_t window) {
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
           !attributes->override_redirect;
}

} // namespace

TStayOnTop::TStayOnTop(QWidget& window) : Window_(window) {
    Connection_ = X11Connection();
    if (!Connection_)
        return;
    Id_ = static_cast<std::uint32_t>(Window_.winId());
    Deferred_.setSingleShot(true);
    QObject::connect(&Deferred_, &QTimer::timeout, [this] { RaiseIfCovered(); });
    // Qt does not ask for visibility changes; they are added to the events it selected.
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        Connection_, xcb_get_window_attributes(Connection_, Id_), nullptr));
    const std::uint32_t mask =
        (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(Connection_, Id_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(Connection_);
    QCoreApplication::instance()->installNativeEventFilter(this);
    RaiseIfCovered(); // a window already over it sends no change
}

TStayOnTop::~TStayOnTop() {
    if (Connection_)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TStayOnTop::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY)
        return false;
    const auto* visibility = static_cast<const xcb_visibility_notify_event_t*>(message);
    if (visibility->window == Id_ && visibility->state != XCB_VISIBILITY_UNOBSCURED)
        RequestRaise();
    return false;
}

void TStayOnTop::RequestRaise() {
    const qint64 since = LastRaise_.isValid() ? LastRaise_.elapsed() : kMinimumRaiseIntervalMs;
    if (since >= kMinimumRaiseIntervalMs)
        RaiseIfCovered();
    else if (!Deferred_.isActive())
        Deferred_.start(static_cast<int>(kMinimumRaiseIntervalMs - since));
}

void TStayOnTop::RaiseIfCovered() {
    if (!CoveredByAnotherWindow())
        return;
    Window_.raise();
    LastRaise_.restart();
}

// Without a window manager the window is a child of the root window, whose children come in
// stacking order, bottom first: any ordinary window after it that overlaps it covers it. A
// window manager takes the window into a frame of its own, and keeps it above itself.
bool TStayOnTop::CoveredByAnotherWindow() const {
    const auto self =
        Owned(xcb_query_tree_reply(Connection_, xcb_query_tree(Connection_, Id_), nullptr));
    if (!self || self->parent != self->root)
        return false;
    const auto tree =
        Owned(xcb_query_tree_reply(Connection_, xcb_query_tree(Connection_, self->root), nullptr));
    if (!tree)
        return false;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    const TArea own = AreaOf(Connection_, Id_);
    bool above = false;
    for (int i = 0; i < count; ++i) {
        if (above && IsOrdinaryViewable(Connection_, children[i]) &&
            Overlap(own, AreaOf(Connection_, children[i])))
            return true;
        above = above || children[i] == Id_;
    }
    return false;
}

} // namespace lumette
