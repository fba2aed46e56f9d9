#include "gif/model/drawing/animation_timeline.h"

#include <cstdio>
#include <memory>
#include <unordered_set>

#include "gif/model/animation_facts.h"
#include "gif/model/document.h"
#include "gif/model/drawing/animation_recording.h"
#include "gif/model/drawing/frame_pacing.h"
#include "gif/model/frame.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/canvas.h"

namespace gifimage {

namespace {

// Device pixels are blue, green, red and an unused byte.
host::TColor PixelColor(const std::uint8_t* pixel) {
    return host::TColor{pixel[2]} | host::TColor{pixel[1]} << 8 | host::TColor{pixel[0]} << 16;
}

std::vector<host::TColor> SurfacePixels(host::TBitmap& surface) {
    std::vector<host::TColor> pixels;
    pixels.reserve(static_cast<std::size_t>(surface.Width()) * surface.Height());
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint8_t* row = surface.ScanLine(y);
        for (int x = 0; x < surface.Width(); ++x)
            pixels.push_back(PixelColor(row + 4 * x));
    }
    return pixels;
}

std::uint64_t HashPixels(const std::vector<host::TColor>& pixels) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const host::TColor pixel : pixels)
        hash = (hash ^ pixel) * 0x100000001B3u;
    return hash;
}

int LoopCountOf(const TGIFDocument& image) {
    if (image.Frames().ItemCount() < 2)
        return -1;
    return LoopInForce(image).LoopCount();
}

void AddTable(std::unordered_set<host::TColor>& colors, const TGIFColorMap& table) {
    for (int i = 0; i < table.EntryCount(); ++i) {
        const TGIFColor& c = table.Entries()[i];
        colors.insert(TripleToColor(c.Red, c.Green, c.Blue));
    }
}

void AddImageColors(std::unordered_set<host::TColor>& colors, const TGIFDocument& image) {
    AddTable(colors, image.GlobalColorMap());
    for (int i = 0; i < image.Frames().ItemCount(); ++i)
        AddTable(colors, image.Frames().FrameAt(i)->LocalColorMap());
}

std::string ColorText(host::TColor color, host::TColor background) {
    if (color == background)
        return "transparent";
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}

std::string LoopText(int count) {
    if (count < 0)
        return "plays once";
    if (count == 0)
        return "loops for ever";
    return "loop count " + std::to_string(count);
}

std::string PictureName(const TTimelinePicture& picture) {
    return "frame " + std::to_string(picture.Frame) +
           (picture.Pass > 0 ? " of the second pass" : "");
}

} // namespace

TAnimationTimeline PlayTimeline(TGIFDocument& image, host::TColor background, int keep) {
    TAnimationTimeline timeline;
    timeline.Width = image.Width();
    timeline.Height = image.Height();
    timeline.LoopCount = LoopCountOf(image);
    if (image.Width() == 0 || image.Height() == 0)
        return timeline;
    const bool still = image.Frames().ItemCount() < 2;
    host::TBitmap surface;
    surface.Canvas().Brush().SetColor(background);
    surface.SetSize(image.Width(), image.Height());
    RecordAnimation(image, surface, 2, [&](int frame, int pass) {
        // A still picture is drawn once and stays: it has no time of its own.
        const int delay = still ? 0 : FrameDelayUnits(*image.Frames().FrameAt(frame), true);
        std::vector<host::TColor> pixels = SurfacePixels(surface);
        const std::uint64_t hash = HashPixels(pixels);
        if (!timeline.Pictures.empty() && timeline.Pictures.back().Hash == hash) {
            timeline.Pictures.back().DelayUnits += delay;
            return true;
        }
        if (static_cast<int>(timeline.Pictures.size()) == keep)
            timeline.KeptPicture = std::move(pixels);
        timeline.Pictures.push_back({frame, pass, delay, hash});
        return true;
    });
    return timeline;
}

host::TColor UnusedColor(const TGIFDocument& a, const TGIFDocument& b) {
    std::unordered_set<host::TColor> colors;
    AddImageColors(colors, a);
    AddImageColors(colors, b);
    // At most 2 * 256 * 65535 colours are taken; the walk through all 2^24 finds a free one.
    host::TColor color = 0xFF00FF;
    while (colors.count(color) != 0)
        color = (color * 1103515245u + 12345u) & 0xFFFFFF;
    return color;
}

std::optional<std::string> TimelineDifference(const TAnimationTimeline& a,
                                              const TAnimationTimeline& b, int& picture) {
    picture = -1;
    if (a.Width != b.Width || a.Height != b.Height)
        return "logical screen: " + std::to_string(a.Width) + " x " + std::to_string(a.Height) +
               " against " + std::to_string(b.Width) + " x " + std::to_string(b.Height);
    if (a.LoopCount != b.LoopCount)
        return "repetition: " + LoopText(a.LoopCount) + " against " + LoopText(b.LoopCount);
    const std::size_t common = std::min(a.Pictures.size(), b.Pictures.size());
    for (std::size_t i = 0; i < common; ++i) {
        const TTimelinePicture& pa = a.Pictures[i];
        const TTimelinePicture& pb = b.Pictures[i];
        const std::string where = "picture " + std::to_string(i) + " (" + PictureName(pa) +
                                  " against " + PictureName(pb) + ")";
        if (pa.Hash != pb.Hash) {
            picture = static_cast<int>(i);
            return where;
        }
        if (pa.DelayUnits != pb.DelayUnits)
            return where + ": shown for " + std::to_string(pa.DelayUnits * DelayUnitMs) +
                   " ms against " + std::to_string(pb.DelayUnits * DelayUnitMs) + " ms";
    }
    if (a.Pictures.size() != b.Pictures.size())
        return "number of pictures: " + std::to_string(a.Pictures.size()) + " against " +
               std::to_string(b.Pictures.size());
    return std::nullopt;
}

std::string PictureDifference(const std::vector<host::TColor>& a,
                              const std::vector<host::TColor>& b, int width,
                              host::TColor background) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return "pixel (" + std::to_string(i % width) + ", " + std::to_string(i / width) +
                   "): " + ColorText(a[i], background) + " against " + ColorText(b[i], background);
    return "the pictures differ";
}

} // namespace gifimage
