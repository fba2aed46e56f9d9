#include "tests/support/viewer_composer.h"

#include <algorithm>
#include <cstring>

#include "tests/support/giflib_oracle.h"

namespace testsupport {

namespace {

// Where nothing was drawn; an index beyond its table; an index of a frame without any table
// (the viewer's own default colours, whatever they are, show the same for the same index).
constexpr std::uint32_t kBackdrop = 0x01000000;
constexpr std::uint32_t kUndefined = 0x02000000;
constexpr std::uint32_t kNoTable = 0x03000000;

bool HasGraphicControl(const OracleFrame& frame) {
    const std::vector<std::uint8_t>& e = frame.Extensions;
    for (std::size_t i = 0; i + 1 < e.size(); ++i)
        if (e[i] == 0x21 && e[i + 1] == 0xF9)
            return true;
    return false;
}

// The count of the first looping block among the bytes, or -1.
int LoopIn(const std::vector<std::uint8_t>& e) {
    static const char kIdentity[] = "NETSCAPE2.0";
    for (std::size_t i = 0; i + 18 <= e.size(); ++i)
        if (e[i] == 0x21 && e[i + 1] == 0xFF && e[i + 2] == 11 &&
            std::memcmp(&e[i + 3], kIdentity, 11) == 0 && e[i + 14] == 3 && e[i + 15] == 1)
            return e[i + 16] | e[i + 17] << 8;
    return -1;
}

struct Reading {
    int Disposal = 0;
    std::optional<int> Delay;
};

// The disposal and delay viewer reads for each frame.
std::vector<Reading> ReadTiming(const OracleImage& image, Viewer viewer) {
    std::vector<Reading> readings;
    Reading before;
    for (const OracleFrame& frame : image.Frames) {
        const bool control = HasGraphicControl(frame);
        Reading r{control ? frame.Disposal : 0, control ? frame.DelayCentiseconds : 0};
        if (viewer == Viewer::Pillow) {
            if (r.Disposal == 0)
                r.Disposal = before.Disposal;
            if (!control)
                r.Delay.reset();
        } else if (viewer == Viewer::ImageMagick && !control) {
            r = before;
        } else if (viewer == Viewer::Browser && *r.Delay <= 1) {
            r.Delay = 10;
        }
        readings.push_back(r);
        before = r;
    }
    return readings;
}

std::uint32_t PixelColor(const OracleFrame& frame, std::uint8_t index) {
    if (frame.Colors.empty())
        return kNoTable | index;
    if (3u * index >= frame.Colors.size())
        return kUndefined;
    const std::uint8_t* c = &frame.Colors[3u * index];
    return std::uint32_t{c[0]} << 16 | std::uint32_t{c[1]} << 8 | c[2];
}

class Screen {
public:
    Screen(int width, int height)
        : Width_(width), Height_(height),
          Pixels_(static_cast<std::size_t>(width) * height, kBackdrop) {}

    const std::vector<std::uint32_t>& Pixels() const { return Pixels_; }

    template <class Visit> void ForEach(const OracleFrame& frame, Visit visit) {
        for (int y = std::max(frame.Top, 0); y < std::min(frame.Top + frame.Height, Height_); ++y)
            for (int x = std::max(frame.Left, 0); x < std::min(frame.Left + frame.Width, Width_);
                 ++x)
                visit(Pixels_[static_cast<std::size_t>(y) * Width_ + x],
                      frame.Pixels[static_cast<std::size_t>(y - frame.Top) * frame.Width +
                                   (x - frame.Left)]);
    }

private:
    int Width_, Height_;
    std::vector<std::uint32_t> Pixels_;
};

void AddPicture(ViewerPlay& play, const std::vector<std::uint32_t>& pixels,
                const std::optional<int>& delay) {
    if (play.Pictures.empty() || play.Pictures.back().Pixels != pixels)
        play.Pictures.push_back({pixels, 0, 0});
    ViewerPicture& picture = play.Pictures.back();
    if (delay)
        picture.Delay += *delay;
    else
        ++picture.Untimed;
}

const char* NameOf(Viewer viewer) {
    switch (viewer) {
    case Viewer::Giflib:
        return "giflib";
    case Viewer::Pillow:
        return "Pillow";
    case Viewer::ImageMagick:
        return "ImageMagick";
    case Viewer::Browser:
        return "a browser";
    }
    return "?";
}

std::optional<std::string> PlayDifference(const ViewerPlay& a, const ViewerPlay& b) {
    if (a.Width != b.Width || a.Height != b.Height)
        return "screen size";
    if ((a.Frames > 1) != (b.Frames > 1))
        return "a still against an animation";
    if (a.Loop != b.Loop)
        return "loop " + std::to_string(a.Loop) + " against " + std::to_string(b.Loop);
    for (std::size_t i = 0; i < std::min(a.Pictures.size(), b.Pictures.size()); ++i) {
        const ViewerPicture& p = a.Pictures[i];
        const ViewerPicture& q = b.Pictures[i];
        const std::string where = "picture " + std::to_string(i) + ": ";
        if (p.Pixels != q.Pixels)
            return where + "pixels";
        // A still shows no time.
        if (a.Frames > 1 && (p.Delay != q.Delay || p.Untimed != q.Untimed))
            return where + "delay " + std::to_string(p.Delay) + "+" + std::to_string(p.Untimed) +
                   " untimed against " + std::to_string(q.Delay) + "+" + std::to_string(q.Untimed);
    }
    if (a.Pictures.size() != b.Pictures.size())
        return std::to_string(a.Pictures.size()) + " pictures against " +
               std::to_string(b.Pictures.size());
    return std::nullopt;
}

} // namespace

ViewerPlay PlayAsViewer(const std::vector<std::uint8_t>& gif, Viewer viewer) {
    const OracleImage image = DecodeWithGiflib(gif);
    ViewerPlay play;
    play.Width = image.Width;
    play.Height = image.Height;
    play.Frames = static_cast<int>(image.Frames.size());
    for (const OracleFrame& frame : image.Frames)
        if (play.Loop < 0)
            play.Loop = LoopIn(frame.Extensions);
    const std::vector<Reading> readings = ReadTiming(image, viewer);
    Screen screen(image.Width, image.Height);
    for (std::size_t i = 0; i < image.Frames.size(); ++i) {
        const OracleFrame& frame = image.Frames[i];
        // Restoring the previous picture needs the screen as it was before this frame.
        const Screen before = readings[i].Disposal == 3 ? screen : Screen(0, 0);
        screen.ForEach(frame, [&](std::uint32_t& pixel, std::uint8_t index) {
            if (index != frame.TransparentIndex)
                pixel = PixelColor(frame, index);
        });
        AddPicture(play, screen.Pixels(), readings[i].Delay);
        if (readings[i].Disposal == 2)
            screen.ForEach(frame, [](std::uint32_t& pixel, std::uint8_t) { pixel = kBackdrop; });
        else if (readings[i].Disposal == 3)
            screen = before;
    }
    return play;
}

std::optional<std::string> ViewerDifference(const std::vector<std::uint8_t>& a,
                                            const std::vector<std::uint8_t>& b) {
    for (const Viewer viewer :
         {Viewer::Giflib, Viewer::Pillow, Viewer::ImageMagick, Viewer::Browser})
        if (const auto difference =
                PlayDifference(PlayAsViewer(a, viewer), PlayAsViewer(b, viewer)))
            return std::string("in ") + NameOf(viewer) + ": " + *difference;
    return std::nullopt;
}

} // namespace testsupport
