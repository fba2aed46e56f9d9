#include "host/graphics/metafile.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/bitmap_object.h"
#include "host/graphics/blit.h"
#include "host/graphics/brush.h"
#include "host/graphics/canvas.h"
#include "host/graphics/device_context.h"
#include "host/graphics/metafile_font.h"
#include "host/graphics/metafile_format.h"

namespace host {

namespace {

// Replays records onto a drawing context: metafile coordinates are scaled into the destination
// rectangle, and every shape is painted as rows of pixels with brushes of its colours.
class Replay {
public:
    Replay(gdi::HDC dc, const TRect& dest, int width, int height)
        : Dc_(dc), Dest_(dest), Width_(width), Height_(height) {}
    ~Replay() {
        for (const auto& [color, brush] : Brushes_)
            gdi::DeleteObject(brush);
    }

    void Play(const TMetafileRecord& r) {
        switch (r.Kind) {
        case TMetafileRecord::mrFillRect:
            Fill(Map(r.Rect), r.Brush);
            break;
        case TMetafileRecord::mrLine:
            Line(r);
            break;
        case TMetafileRecord::mrRectangle:
            Rectangle(Map(r.Rect), r.Pen, r.Brush);
            break;
        case TMetafileRecord::mrEllipse:
            Ellipse(Map(r.Rect), r.Pen, r.Brush);
            break;
        case TMetafileRecord::mrText:
            Text(r);
            break;
        case TMetafileRecord::mrBitmap:
            Picture(Map(r.Rect), *r.Bitmap);
            break;
        }
    }

private:
    // Records may reach far outside the picture; what lies beyond the destination is never
    // drawn, and the coordinates are kept where neither they nor their differences overflow.
    static int Clamped(std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, -(1 << 29), 1 << 29));
    }
    int MapX(int x) const { return Clamped(Dest_.Left + std::int64_t{x} * Dest_.Width() / Width_); }
    int MapY(int y) const {
        return Clamped(Dest_.Top + std::int64_t{y} * Dest_.Height() / Height_);
    }
    TRect Map(const TRect& r) const {
        return {MapX(r.Left), MapY(r.Top), MapX(r.Right), MapY(r.Bottom)};
    }

    void Fill(const TRect& area, TColor color) {
        const TRect rect{std::max(area.Left, Dest_.Left), std::max(area.Top, Dest_.Top),
                         std::min(area.Right, Dest_.Right), std::min(area.Bottom, Dest_.Bottom)};
        if (color == clNone || rect.IsEmpty())
            return;
        auto [it, added] = Brushes_.try_emplace(color, 0);
        if (added)
            it->second = gdi::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)));
        gdi::FillRect(Dc_, rect, it->second);
    }
    void Dot(int x, int y, TColor color) { Fill({x, y, x + 1, y + 1}, color); }

    // The segment's part inside the destination (Liang-Barsky), then every pixel along it.
    void Line(const TMetafileRecord& r) {
        double x0 = MapX(r.Rect.Left), y0 = MapY(r.Rect.Top);
        double x1 = MapX(r.Rect.Right), y1 = MapY(r.Rect.Bottom);
        double enter = 0, leave = 1;
        const double dx = x1 - x0, dy = y1 - y0;
        const double limits[4][2] = {{-dx, x0 - Dest_.Left},
                                     {dx, Dest_.Right - 1 - x0},
                                     {-dy, y0 - Dest_.Top},
                                     {dy, Dest_.Bottom - 1 - y0}};
        for (const auto& [p, q] : limits) {
            if (p == 0) {
                if (q < 0)
                    return;
                continue;
            }
            const double t = q / p;
            if (p < 0)
                enter = std::max(enter, t);
            else
                leave = std::min(leave, t);
        }
        if (enter > leave)
            return;
        Bresenham(static_cast<int>(std::lround(x0 + enter * dx)),
                  static_cast<int>(std::lround(y0 + enter * dy)),
                  static_cast<int>(std::lround(x0 + leave * dx)),
                  static_cast<int>(std::lround(y0 + leave * dy)), r.Pen);
    }

    void Bresenham(int x, int y, int x2, int y2, TColor color) {
        const int dx = std::abs(x2 - x), dy = -std::abs(y2 - y);
        const int sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
        for (int error = dx + dy;;) {
            Dot(x, y, color);
            if (x == x2 && y == y2)
                return;
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x += sx;
            }
            if (twice <= dx) {
                error += dx;
                y += sy;
            }
        }
    }

    void Rectangle(const TRect& r, TColor pen, TColor brush) {
        Fill(r, brush);
        if (pen == clNone || r.IsEmpty())
            return;
        Fill({r.Left, r.Top, r.Right, r.Top + 1}, pen);
        Fill({r.Left, r.Bottom - 1, r.Right, r.Bottom}, pen);
        Fill({r.Left, r.Top, r.Left + 1, r.Bottom}, pen);
        Fill({r.Right - 1, r.Top, r.Right, r.Bottom}, pen);
    }

    // The pixels whose centres lie inside the ellipse, row by row as a span [First, Last]; the
    // outline is every inside pixel with a neighbour outside. Only the rows inside the
    // destination are visited.
    void Ellipse(const TRect& r, TColor pen, TColor brush) {
        if (r.IsEmpty())
            return;
        struct Span {
            int First = 1, Last = 0; // First > Last: none
        };
        const double cx = (double(r.Left) + r.Right) / 2, cy = (double(r.Top) + r.Bottom) / 2;
        const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
        const auto span = [&](int y) {
            const double dy = (y + 0.5 - cy) / ry;
            if (y < r.Top || y >= r.Bottom || dy * dy > 1)
                return Span{};
            const double half = rx * std::sqrt(1 - dy * dy);
            return Span{Clamped(static_cast<std::int64_t>(std::ceil(cx - half - 0.5))),
                        Clamped(static_cast<std::int64_t>(std::floor(cx + half - 0.5)))};
        };
        const int top = std::max(r.Top, Dest_.Top), bottom = std::min(r.Bottom, Dest_.Bottom);
        for (int y = top; y < bottom; ++y) {
            const Span s = span(y);
            if (s.First > s.Last)
                continue;
            const Span above = span(y - 1), below = span(y + 1);
            const int first = std::max({s.First + 1, above.First, below.First});
            const int last = std::min({s.Last - 1, above.Last, below.Last});
            if (pen == clNone || first > last) {
                Fill({s.First, y, s.Last + 1, y + 1}, pen == clNone ? brush : pen);
                continue;
            }
            Fill({s.First, y, first, y + 1}, pen);
            Fill({first, y, last + 1, y + 1}, brush);
            Fill({last + 1, y, s.Last + 1, y + 1}, pen);
        }
    }

    void Text(const TMetafileRecord& r) {
        for (std::size_t i = 0; i < r.Text.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(r.Text[i]);
            const auto& glyph = gdi::kMetafileFont[(c >= 32 && c < 127 ? c : '?') - 32];
            const int left = r.Rect.Left + static_cast<int>(i) * gdi::kGlyphWidth;
            for (int gy = 0; gy < gdi::kGlyphHeight; ++gy)
                for (int gx = 0; gx < gdi::kGlyphWidth; ++gx)
                    if (glyph[gy] >> (gdi::kGlyphWidth - 1 - gx) & 1)
                        Fill(Map({left + gx, r.Rect.Top + gy, left + gx + 1, r.Rect.Top + gy + 1}),
                             r.Pen);
        }
    }

    void Picture(const TRect& rect, const gdi::Surface& picture) {
        const gdi::HBITMAP bitmap = gdi::AddBitmap(picture, true);
        const gdi::HDC source = gdi::CreateCompatibleDC(0);
        const gdi::HGDIOBJ previous = gdi::SelectObject(source, bitmap);
        gdi::StretchBlt(Dc_, rect.Left, rect.Top, rect.Width(), rect.Height(), source, 0, 0,
                        picture.Width(), picture.Height(), gdi::SRCCOPY);
        gdi::SelectObject(source, previous);
        gdi::DeleteDC(source);
        gdi::DeleteObject(bitmap);
    }

    gdi::HDC Dc_;
    TRect Dest_;
    int Width_;
    int Height_;
    std::map<TColor, gdi::HBRUSH> Brushes_;
};

std::shared_ptr<const gdi::Surface> PictureOf(const TBitmap& bitmap) {
    const auto object = gdi::FindObjectAs<gdi::BitmapObject>(bitmap.Handle());
    if (!object)
        return nullptr;
    return std::make_shared<const gdi::Surface>(gdi::ConvertSurface(object->Image, 32, {}));
}

} // namespace

void TMetafile::Assign(const TPersistent* source) {
    if (source == this)
        return;
    const auto* metafile = dynamic_cast<const TMetafile*>(source);
    if (source != nullptr && metafile == nullptr) {
        TGraphic::Assign(source);
        return;
    }
    Width_ = metafile ? metafile->Width_ : 0;
    Height_ = metafile ? metafile->Height_ : 0;
    Records_ = metafile ? metafile->Records_ : std::vector<TMetafileRecord>{};
    Changed(this);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect) {
    if (Empty())
        return;
    Replay replay(canvas.Handle(), rect, Width_, Height_);
    for (const TMetafileRecord& record : Records_)
        replay.Play(record);
    canvas.Changed();
}

void TMetafile::LoadFromStream(TStream& stream) {
    gdi::MetafileContent content = gdi::ReadMetafile(stream);
    Width_ = content.Width;
    Height_ = content.Height;
    Records_ = std::move(content.Records);
    Changed(this);
}

void TMetafile::SaveToStream(TStream& stream) {
    if (!Empty())
        gdi::WriteMetafile(stream, {Width_, Height_, Records_});
}

void TMetafile::SetSize(int width, int height) {
    Width_ = std::clamp(width, 0, 65535);
    Height_ = std::clamp(height, 0, 65535);
    Changed(this);
}

void TMetafile::AddRecord(TMetafileRecord record) {
    Records_.push_back(std::move(record));
    Changed(this);
}

void TMetafile::Clear() {
    Records_.clear();
    Changed(this);
}

void TMetafileCanvas::FillRect(const TRect& rect, TColor color) {
    Metafile_.AddRecord({TMetafileRecord::mrFillRect, rect, clNone, color, {}, nullptr});
}

void TMetafileCanvas::Line(int x1, int y1, int x2, int y2, TColor color) {
    Metafile_.AddRecord({TMetafileRecord::mrLine, {x1, y1, x2, y2}, color, clNone, {}, nullptr});
}

void TMetafileCanvas::Rectangle(const TRect& rect, TColor pen, TColor brush) {
    Metafile_.AddRecord({TMetafileRecord::mrRectangle, rect, pen, brush, {}, nullptr});
}

void TMetafileCanvas::Ellipse(const TRect& rect, TColor pen, TColor brush) {
    Metafile_.AddRecord({TMetafileRecord::mrEllipse, rect, pen, brush, {}, nullptr});
}

void TMetafileCanvas::TextOut(int x, int y, const std::string& text, TColor color) {
    Metafile_.AddRecord({TMetafileRecord::mrText, {x, y, x, y}, color, clNone, text, nullptr});
}

void TMetafileCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    StretchDraw(Bounds(x, y, bitmap.Width(), bitmap.Height()), bitmap);
}

void TMetafileCanvas::StretchDraw(const TRect& rect, const TBitmap& bitmap) {
    if (auto picture = PictureOf(bitmap))
        Metafile_.AddRecord(
            {TMetafileRecord::mrBitmap, rect, clNone, clNone, {}, std::move(picture)});
}

} // namespace host
