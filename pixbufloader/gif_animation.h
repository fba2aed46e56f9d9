#pragma once
// A played GIF file as a GdkPixbufAnimation: its pictures with the waits of the library's
// painter, and an iterator that steps through them by the time that has passed, repeating as
// the file's looping extension says.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "imageio/played_animation.h"

namespace pixbufloader {

// A new animation (one reference, the caller's) of the played file's pictures; null when the
// file shows none.
GdkPixbufAnimation* NewGifAnimation(const gifimage::imageio::TPlayedAnimation& played);

// One picture as a new pixbuf with alpha (one reference, the caller's).
GdkPixbuf* PictureToPixbuf(const gifimage::imageio::TPlayedAnimation& played, int picture);

} // namespace pixbufloader
