#include "app/x11_window_output.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <xcb/xcb.h>

#include "app/x11_connection.h"

namespace lumette {

namespace {

// The fixed part of an image request, before its pixels.
constexpr std::size_t kPutImageHeaderBytes = 24;
// The pictures kept in the server, with their copies here: all pictures of a small animation,
// and nothing that would weigh on a desktop.
constexpr std::size_t kPictureCacheBytes = 16u << 20;

const xcb_visualtype_t* VisualOf(const xcb_setup_t* setup, xcb_visualid_t id) {
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto depth = xcb_screen_allowed_depths_iterator(screen.data); depth.rem;
             xcb_depth_next(&depth))
            for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem;
                 xcb_visualtype_next(&visual))
                if (visual.data->visual_id == id)
                    return visual.data;
    return nullptr;
}

// The pixels' fourth byte is no colour: a window of 32 bits depth would take it for alpha.
constexpr std::uint8_t kDepth = 24;

// Pixels of that depth travel as whole 32-bit words in this machine's byte order.
bool WordsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
    const bool nativeOrder = setup->image_byte_order == (std::endian::native == std::endian::little
                                                             ? XCB_IMAGE_ORDER_LSB_FIRST
                                                             : XCB_IMAGE_ORDER_MSB_FIRST);
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format))
        if (format.data->depth == depth)
            return nativeOrder && format.data->bits_per_pixel == 32 &&
                   format.data->scanline_pad == 32;
    return false;
}

bool RgbInLowBytes(const xcb_visualtype_t* visual) {
    return visual && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
           visual->red_mask == 0xFF0000u && visual->green_mask == 0x00FF00u &&
           visual->blue_mask == 0x0000FFu;
}

// Widens the columns left to right so that they take in every pixel in which two rows of width
// pixels differ; equal rows leave them as they are.
void WidenByRow(const std::uint32_t* a, const std::uint32_t* b, int width, int& left, int& right) {
    int x = 0;
    while (x < left && a[x] == b[x])
        ++x;
    left = std::min(left, x);
    x = width - 1;
    while (x > right && a[x] == b[x])
        --x;
    right = std::max(right, x);
}

const std::uint32_t* Row(const QImage& image, int y) {
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
}

} // namespace

std::unique_ptr<TX11WindowOutput> TX11WindowOutput::For(xcb_connection_t* connection,
                                                        std::uint32_t window) {
    if (!connection)
        return nullptr;
    const auto geometry =
        Owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const auto attributes = Owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    const xcb_setup_t* setup = xcb_get_setup(connection);
    if (!geometry || !attributes || geometry->depth != kDepth || !WordsPerPixel(setup, kDepth) ||
        !RgbInLowBytes(VisualOf(setup, attributes->visual)))
        return nullptr;
    return std::unique_ptr<TX11WindowOutput>(new TX11WindowOutput(connection, window));
}

TX11WindowOutput::TX11WindowOutput(xcb_connection_t* connection, std::uint32_t window)
    : Connection_(connection), Window_(window), Context_(xcb_generate_id(connection)),
      Cache_(connection, window, kDepth, kPictureCacheBytes) {
    // Copies come from pixmaps, which hold every pixel: no exposure events for parts a copy
    // could not read.
    const std::uint32_t noExposures = 0;
    xcb_create_gc(Connection_, Context_, Window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    // In 4-byte units; with big requests (which xcb turns on where the server has them) far
    // more than a picture's rows.
    RequestBytes_ =
        std::size_t{xcb_get_maximum_request_length(Connection_)} * 4 - kPutImageHeaderBytes;
}

TX11WindowOutput::~TX11WindowOutput() {
    xcb_free_gc(Connection_, Context_);
}

void TX11WindowOutput::ShowChanges(const QImage& picture, QPoint at) {
    if (ShowFollower(picture, at))
        return;
    if (Shown_.size() != picture.size())
        ForgetPictures(false);
    const QRect box = ChangedBox(picture);
    if (box.isEmpty())
        return;
    CopyToShown(picture, box);
    if (Overflowed_)
        Send(Window_, box, at + box.topLeft());
    else
        ShowThroughCache(box, at);
    xcb_flush(Connection_);
}

bool TX11WindowOutput::ShowFollower(const QImage& picture, QPoint at) {
    if (ShownPicture_ < 0)
        return false;
    const TFollower& next = Followers_[std::size_t(ShownPicture_)];
    if (next.Picture < 0 || !SamePixels(Cache_.Pixels(next.Picture), picture))
        return false;
    Copy(Cache_.Pixmap(next.Picture), next.Box, at);
    xcb_flush(Connection_);
    ShownPicture_ = next.Picture;
    Shown_ = Cache_.Pixels(next.Picture);
    return true;
}

void TX11WindowOutput::ShowThroughCache(const QRect& box, QPoint at) {
    const int previous = ShownPicture_;
    const std::size_t hash = TX11PictureCache::HashOf(Shown_);
    ShownPicture_ = Cache_.Find(Shown_, hash);
    if (ShownPicture_ < 0) {
        ShownPicture_ = Cache_.Keep(Shown_, hash);
        if (ShownPicture_ < 0) {
            ForgetPictures(true);
            Send(Window_, box, at + box.topLeft());
            return;
        }
        Followers_.emplace_back();
        Send(Cache_.Pixmap(ShownPicture_), Shown_.rect(), {0, 0});
    }
    Copy(Cache_.Pixmap(ShownPicture_), box, at);
    if (previous >= 0)
        Followers_[std::size_t(previous)] = {ShownPicture_, box};
    Shown_ = Cache_.Pixels(ShownPicture_);
}

void TX11WindowOutput::ForgetPictures(bool overflowed) {
    Cache_.Clear();
    Followers_.clear();
    ShownPicture_ = -1;
    Overflowed_ = overflowed;
}

void TX11WindowOutput::Drawn(const QImage& picture, const QRect& area) {
    ShownPicture_ = -1; // Shown_ may be no kept picture now
    if (Shown_.size() != picture.size())
        Shown_ = QImage(); // only the area is known: the next change sends everything
    else
        CopyToShown(picture, area.intersected(picture.rect()));
}

QRect TX11WindowOutput::ChangedBox(const QImage& picture) const {
    if (Shown_.size() != picture.size())
        return picture.rect();
    const int width = picture.width();
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    int top = 0;
    while (top < picture.height() &&
           std::memcmp(Row(picture, top), Row(Shown_, top), rowBytes) == 0)
        ++top;
    if (top == picture.height())
        return {};
    int bottom = picture.height() - 1;
    while (std::memcmp(Row(picture, bottom), Row(Shown_, bottom), rowBytes) == 0)
        --bottom;
    int left = width - 1;
    int right = 0;
    for (int y = top; y <= bottom; ++y)
        WidenByRow(Row(picture, y), Row(Shown_, y), width, left, right);
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void TX11WindowOutput::CopyToShown(const QImage& picture, const QRect& area) {
    if (Shown_.size() != picture.size()) {
        Shown_ = picture.copy();
        return;
    }
    const auto bytes = static_cast<std::size_t>(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(Shown_.scanLine(y) + std::size_t(area.left()) * 4,
                    picture.constScanLine(y) + std::size_t(area.left()) * 4, bytes);
}

void TX11WindowOutput::Copy(std::uint32_t pixmap, const QRect& box, QPoint at) {
    xcb_copy_area(
        Connection_, pixmap, Window_, Context_, static_cast<std::int16_t>(box.left()),
        static_cast<std::int16_t>(box.top()), static_cast<std::int16_t>(at.x() + box.left()),
        static_cast<std::int16_t>(at.y() + box.top()), static_cast<std::uint16_t>(box.width()),
        static_cast<std::uint16_t>(box.height()));
}

// The box's rows of Shown_, packed, in as few requests as the server takes.
void TX11WindowOutput::Send(std::uint32_t drawable, const QRect& box, QPoint where) {
    const auto rowBytes = static_cast<std::size_t>(box.width()) * 4;
    const int rowsPerRequest = static_cast<int>(std::max<std::size_t>(1, RequestBytes_ / rowBytes));
    const bool wholeRows = box.width() == Shown_.width();
    for (int top = box.top(); top <= box.bottom(); top += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, box.bottom() + 1 - top);
        const std::uint8_t* data = Shown_.constScanLine(top);
        if (!wholeRows) {
            Packed_.resize(std::size_t(rows) * box.width());
            for (int y = 0; y < rows; ++y)
                std::memcpy(&Packed_[std::size_t(y) * box.width()],
                            Row(Shown_, top + y) + box.left(), rowBytes);
            data = reinterpret_cast<const std::uint8_t*>(Packed_.data());
        }
        xcb_put_image(Connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, Context_,
                      static_cast<std::uint16_t>(box.width()), static_cast<std::uint16_t>(rows),
                      static_cast<std::int16_t>(where.x()),
                      static_cast<std::int16_t>(where.y() + top - box.top()), 0, kDepth,
                      static_cast<std::uint32_t>(std::size_t(rows) * rowBytes), data);
    }
}

} // namespace lumette
