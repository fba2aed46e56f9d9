#pragma once
// Frames of an animation sent straight to an X window: each time, only the box of pixels that
// differ from what the window was last given goes out, and nothing waits for the server. A
// picture shown before is copied from the server's own pixmap (x11_picture_cache.h) in one
// request; a new one goes as pixels, in one image request (a few for a picture larger than the
// server takes at once). An animation that loops shows its pictures in the same order every
// time: the picture that followed the one shown last time is checked first, and the box in
// which the two differ is known from then. Where the pictures do not all fit into the cache's
// budget, none are kept, and every change goes as pixels. Qt's own painting stays for everything
// else (exposure, the first picture); it tells this output what it drew, so that the two always
// agree on what the window shows.
//
// Runs on the main thread, which owns Qt's connection to the X server.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/x11_picture_cache.h"

struct xcb_connection_t;

namespace lumette {

class TX11WindowOutput {
public:
    // An output for the window, or null where its pixels are not 24-bit colours in 32-bit words
    // with blue, green and red in the low three bytes (the layout of Qt's RGB32 images): those
    // need converting, which Qt's painting does.
    static std::unique_ptr<TX11WindowOutput> For(xcb_connection_t* connection,
                                                 std::uint32_t window);
    ~TX11WindowOutput();
    TX11WindowOutput(const TX11WindowOutput&) = delete;
    TX11WindowOutput& operator=(const TX11WindowOutput&) = delete;

    // Sends the pixels of picture (an RGB32 image) that differ from what the window shows,
    // with the picture's top-left corner at at in the window.
    void ShowChanges(const QImage& picture, QPoint at);
    // Someone else (Qt's paint) has just drawn area of picture into the window.
    void Drawn(const QImage& picture, const QRect& area);

private:
    TX11WindowOutput(xcb_connection_t* connection, std::uint32_t window);
    // The box of picture in which it differs from Shown_; empty when nothing does.
    QRect ChangedBox(const QImage& picture) const;
    void CopyToShown(const QImage& picture, const QRect& area);
    // The box of Shown_ to where in the drawable.
    void Send(std::uint32_t drawable, const QRect& box, QPoint where);
    void Copy(std::uint32_t pixmap, const QRect& box, QPoint at);
    // Shows picture, unlike Shown_ in box, from the cache where it is kept or can be.
    void ShowThroughCache(const QRect& box, QPoint at);
    // Where picture is the one that followed the kept picture shown now the last time, shows
    // it by the box they differ in, and answers true.
    bool ShowFollower(const QImage& picture, QPoint at);
    // Lets the kept pictures go; overflowed: keeps no more until the picture's size changes.
    void ForgetPictures(bool overflowed);

    // What came after a kept picture the last time: the number of the kept one, and the box
    // in which the two differ.
    struct TFollower {
        int Picture = -1;
        QRect Box;
    };
    xcb_connection_t* Connection_;
    std::uint32_t Window_;
    std::uint32_t Context_; // the graphics context of the window's image requests
    // The largest number of pixel bytes one request may carry.
    std::size_t RequestBytes_;
    // What the window shows of the picture; a null image until it is known.
    QImage Shown_;
    TX11PictureCache Cache_;
    // The kept picture that Shown_ is (sharing its pixels), -1 when it is none of them.
    int ShownPicture_ = -1;
    // For each kept picture, by its number.
    std::vector<TFollower> Followers_;
    // The pictures did not all fit into the cache.
    bool Overflowed_ = false;
    // The rows of one request, packed.
    std::vector<std::uint32_t> Packed_;
};

} // namespace lumette
