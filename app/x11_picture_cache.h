#pragma once
// The pictures an X window has shown, kept in the server as pixmaps: an animation that loops
// shows the same pictures again and again, and a picture kept there goes to the window with
// one copy request instead of its pixels. A picture is found by the hash of its pixels and
// then compared with a copy of them, so that two pictures with one hash are never confused.
// The copies and the pixmaps together stay within a budget, and their number within a
// thousand or so; pictures beyond are not kept.
//
// Runs on the main thread, which owns Qt's connection to the X server.

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace lumette {

// Whether two RGB32 images have the same size and pixels.
bool SamePixels(const QImage& a, const QImage& b);

class TX11PictureCache {
public:
    // Pictures are kept as pixmaps of depth for window's screen.
    TX11PictureCache(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth,
                     std::size_t budgetBytes);
    ~TX11PictureCache();
    TX11PictureCache(const TX11PictureCache&) = delete;
    TX11PictureCache& operator=(const TX11PictureCache&) = delete;

    // Of an RGB32 image whose rows follow each other (one of QImage's own memory).
    static std::size_t HashOf(const QImage& picture);
    // The number of the picture kept with the pixels of picture, whose hash is given; -1 when
    // there is none. Numbers count from 0 in the order the pictures were kept.
    int Find(const QImage& picture, std::size_t hash) const;
    // Keeps picture, which must hold its own memory (it is shared, and so copied only when
    // its holder changes it), and makes a pixmap for it, which the caller fills; answers its
    // number, or -1 when the picture does not fit into the budget.
    int Keep(const QImage& picture, std::size_t hash);
    std::uint32_t Pixmap(int picture) const { return Entries_[std::size_t(picture)].Pixmap; }
    const QImage& Pixels(int picture) const { return Entries_[std::size_t(picture)].Pixels; }
    // Lets every picture go.
    void Clear();

private:
    struct TEntry {
        std::size_t Hash;
        QImage Pixels;
        std::uint32_t Pixmap;
    };

    xcb_connection_t* Connection_;
    std::uint32_t Window_;
    std::uint8_t Depth_;
    std::size_t BudgetBytes_;
    std::size_t UsedBytes_ = 0;
    std::vector<TEntry> Entries_;
};

} // namespace lumette
