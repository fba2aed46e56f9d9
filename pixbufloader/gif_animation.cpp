#include "pixbufloader/gif_animation.h"

#include <vector>

namespace pixbufloader {

namespace {

// GdkPixbuf's animation interface is still written in GTimeVal.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

struct GifFrame {
    GdkPixbuf* Pixbuf;
    int DelayMs;
};

struct GifAnimation {
    GdkPixbufAnimation Parent;
    int Width;
    int Height;
    int Repetitions; // -1 for ever
    std::vector<GifFrame>* Frames;
    int TotalMs;
};
struct GifAnimationClass {
    GdkPixbufAnimationClass Parent;
};

struct GifAnimationIter {
    GdkPixbufAnimationIter Parent;
    GifAnimation* Animation; // holds a reference
    GTimeVal Start;
    GTimeVal Now;
};
struct GifAnimationIterClass {
    GdkPixbufAnimationIterClass Parent;
};

GType gif_animation_get_type();
GType gif_animation_iter_get_type();
G_DEFINE_TYPE(GifAnimation, gif_animation, GDK_TYPE_PIXBUF_ANIMATION)
G_DEFINE_TYPE(GifAnimationIter, gif_animation_iter, GDK_TYPE_PIXBUF_ANIMATION_ITER)

GifAnimation* AnimationOf(GdkPixbufAnimation* animation) {
    return G_TYPE_CHECK_INSTANCE_CAST(animation, gif_animation_get_type(), GifAnimation);
}
GifAnimationIter* IterOf(GdkPixbufAnimationIter* iter) {
    return G_TYPE_CHECK_INSTANCE_CAST(iter, gif_animation_iter_get_type(), GifAnimationIter);
}

void gif_animation_init(GifAnimation* animation) {
    animation->Frames = new std::vector<GifFrame>;
}

void AnimationFinalize(GObject* object) {
    GifAnimation* animation = AnimationOf(GDK_PIXBUF_ANIMATION(object));
    for (const GifFrame& frame : *animation->Frames)
        g_object_unref(frame.Pixbuf);
    delete animation->Frames;
    G_OBJECT_CLASS(gif_animation_parent_class)->finalize(object);
}

gboolean IsStaticImage(GdkPixbufAnimation* animation) {
    return AnimationOf(animation)->Frames->size() == 1;
}

GdkPixbuf* StaticImage(GdkPixbufAnimation* animation) {
    return AnimationOf(animation)->Frames->front().Pixbuf;
}

void AnimationSize(GdkPixbufAnimation* animation, int* width, int* height) {
    if (width != nullptr)
        *width = AnimationOf(animation)->Width;
    if (height != nullptr)
        *height = AnimationOf(animation)->Height;
}

GdkPixbufAnimationIter* NewIter(GdkPixbufAnimation* animation, const GTimeVal* start) {
    auto* iter =
        static_cast<GifAnimationIter*>(g_object_new(gif_animation_iter_get_type(), nullptr));
    iter->Animation = AnimationOf(animation);
    g_object_ref(animation);
    if (start != nullptr)
        iter->Start = *start;
    else
        g_get_current_time(&iter->Start);
    iter->Now = iter->Start;
    return GDK_PIXBUF_ANIMATION_ITER(iter);
}

void gif_animation_class_init(GifAnimationClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = AnimationFinalize;
    GdkPixbufAnimationClass* animation = GDK_PIXBUF_ANIMATION_CLASS(klass);
    animation->is_static_image = IsStaticImage;
    animation->get_static_image = StaticImage;
    animation->get_size = AnimationSize;
    animation->get_iter = NewIter;
}

// Milliseconds since the iterator started; negative when the clock went back.
gint64 Elapsed(const GifAnimationIter& iter) {
    return (iter.Now.tv_sec - iter.Start.tv_sec) * 1000 +
           (iter.Now.tv_usec - iter.Start.tv_usec) / 1000;
}

// The frame showing now and how long it still shows (-1: for ever, the animation has ended).
std::pair<int, int> FrameAt(const GifAnimationIter& iter) {
    const GifAnimation& animation = *iter.Animation;
    const auto& frames = *animation.Frames;
    gint64 elapsed = std::max<gint64>(Elapsed(iter), 0);
    if (animation.TotalMs <= 0)
        return {static_cast<int>(frames.size()) - 1, -1};
    const gint64 pass = elapsed / animation.TotalMs;
    if (animation.Repetitions >= 0 && pass > animation.Repetitions)
        return {static_cast<int>(frames.size()) - 1, -1};
    elapsed %= animation.TotalMs;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (elapsed < frames[i].DelayMs)
            return {static_cast<int>(i), static_cast<int>(frames[i].DelayMs - elapsed)};
        elapsed -= frames[i].DelayMs;
    }
    return {static_cast<int>(frames.size()) - 1, -1};
}

void gif_animation_iter_init(GifAnimationIter*) {}

void IterFinalize(GObject* object) {
    g_object_unref(IterOf(GDK_PIXBUF_ANIMATION_ITER(object))->Animation);
    G_OBJECT_CLASS(gif_animation_iter_parent_class)->finalize(object);
}

int IterDelay(GdkPixbufAnimationIter* iter) {
    return FrameAt(*IterOf(iter)).second;
}

GdkPixbuf* IterPixbuf(GdkPixbufAnimationIter* iter) {
    GifAnimationIter& self = *IterOf(iter);
    return (*self.Animation->Frames)[static_cast<std::size_t>(FrameAt(self).first)].Pixbuf;
}

// The whole file is read before the animation exists: no frame is still loading.
gboolean IterLoading(GdkPixbufAnimationIter*) {
    return FALSE;
}

gboolean IterAdvance(GdkPixbufAnimationIter* iter, const GTimeVal* now) {
    GifAnimationIter& self = *IterOf(iter);
    const int before = FrameAt(self).first;
    if (now != nullptr)
        self.Now = *now;
    else
        g_get_current_time(&self.Now);
    return FrameAt(self).first != before;
}

void gif_animation_iter_class_init(GifAnimationIterClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = IterFinalize;
    GdkPixbufAnimationIterClass* iter = GDK_PIXBUF_ANIMATION_ITER_CLASS(klass);
    iter->get_delay_time = IterDelay;
    iter->get_pixbuf = IterPixbuf;
    iter->on_currently_loading_frame = IterLoading;
    iter->advance = IterAdvance;
}

G_GNUC_END_IGNORE_DEPRECATIONS

} // namespace

GdkPixbuf* PictureToPixbuf(const gifimage::imageio::TPlayedAnimation& played, int picture) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, played.Width, played.Height);
    if (pixbuf == nullptr)
        return nullptr;
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    guchar* bytes = gdk_pixbuf_get_pixels(pixbuf);
    const auto& pixels = played.Pictures[static_cast<std::size_t>(picture)].Pixels;
    for (int y = 0; y < played.Height; ++y) {
        guchar* to = bytes + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < played.Width; ++x) {
            const std::uint32_t argb = pixels[static_cast<std::size_t>(y) * played.Width + x];
            *to++ = static_cast<guchar>(argb >> 16);
            *to++ = static_cast<guchar>(argb >> 8);
            *to++ = static_cast<guchar>(argb);
            *to++ = static_cast<guchar>(argb >> 24);
        }
    }
    return pixbuf;
}

GdkPixbufAnimation* NewGifAnimation(const gifimage::imageio::TPlayedAnimation& played) {
    if (played.Pictures.empty())
        return nullptr;
    auto* animation = static_cast<GifAnimation*>(g_object_new(gif_animation_get_type(), nullptr));
    animation->Width = played.Width;
    animation->Height = played.Height;
    animation->Repetitions = played.Repetitions;
    animation->TotalMs = 0;
    for (std::size_t i = 0; i < played.Pictures.size(); ++i) {
        GdkPixbuf* pixbuf = PictureToPixbuf(played, static_cast<int>(i));
        if (pixbuf == nullptr) {
            g_object_unref(animation);
            return nullptr;
        }
        animation->Frames->push_back({pixbuf, played.Pictures[i].DelayMs});
        animation->TotalMs += played.Pictures[i].DelayMs;
    }
    return GDK_PIXBUF_ANIMATION(animation);
}

} // namespace pixbufloader
