#pragma once
// The pictures an X window has shown, kept in the server as pixmaps: an animation that loops
// shows the same pictures again and again, and a picture kept there goes to the window with
// one copy request instead of its pixels. A picture is found by the hash of its pixels and
// then compared with a copy of them, so that two pictures with one hash are never confused.
// The copies and the pixmaps together stay within a budget; pictures beyond it are not kept.
//
// Runs on the main thread, which owns Qt's connection to the X server.

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace lumette {

class TX11PictureCache {
public:
    // Pictures are kept as pixmaps of depth for window's screen.
    TX11PictureCache(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth,
                     std::size_t budgetBytes);
    ~TX11PictureCache();
    TX11PictureCache(const TX11PictureCache&) = delete;
    TX11PictureCache& operator=(const TX11PictureCache&) = delete;

    // The pixmap that holds picture (an RGB32 image), 0 when none does.
    std::uint32_t Find(const QImage& picture) const;
    // A new pixmap for picture, which the caller fills with it; 0 when the picture does not
    // fit into the budget. Pictures of another size than picture's are let go.
    std::uint32_t Keep(const QImage& picture);

private:
    struct TEntry {
        std::size_t Hash;
        QImage Pixels;
        std::uint32_t Pixmap;
    };
    static std::size_t HashOf(const QImage& picture);
    void Clear();

    xcb_connection_t* Connection_;
    std::uint32_t Window_;
    std::uint8_t Depth_;
    std::size_t BudgetBytes_;
    std::size_t UsedBytes_ = 0;
    std::vector<TEntry> Entries_;
};

} // namespace lumette
