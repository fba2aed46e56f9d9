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
    int MapX(int x) const {
        return Dest_.Left + static_cast<int>(std::int64_t{x} * Dest_.Width() / Width_);
    }
    int MapY(int y) const {
        return Dest_.Top + static_cast<int>(std::int64_t{y} * Dest_.Height() / Height_);
    }
    TRect Map(const TRect& r) const {
        return {MapX(r.Left), MapY(r.Top), MapX(r.Right), MapY(r.Bottom)};
    }

    void Fill(const TRect& rect, TColor color) {
        if (color == clNone || rect.IsEmpty())
            return;
        auto [it, added] = Brushes_.try_emplace(color, 0);
        if (added)
            it->second = gdi::CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(color)));
        gdi::FillRect(Dc_, rect, it->second);
    }
    void Dot(int x, int y, TColor color) { Fill({x, y, x + 1, y + 1}, color); }

    void Line(const TMetafileRecord& r) {
        int x = MapX(r.Rect.Left), y = MapY(r.Rect.Top);
        const int x2 = MapX(r.Rect.Right), y2 = MapY(r.Rect.Bottom);
        const int dx = std::abs(x2 - x), dy = -std::abs(y2 - y);
        const int sx = x < x2 ? 1 : -1, sy = y < y2 ? 1 : -1;
        for (int error = dx + dy;;) {
            Dot(x, y, r.Pen);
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

    // The pixels whose centres lie inside the ellipse, row by row as spans [first, last]; the
    // outline is every inside pixel with a neighbour outside.
    void Ellipse(const TRect& r, TColor pen, TColor brush) {
        if (r.IsEmpty())
            return;
        const double cx = (r.Left + r.Right) / 2.0, cy = (r.Top + r.Bottom) / 2.0;
        const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
        struct Span {
            int First, Last; // First > Last: none
        };
        std::vector<Span> spans(static_cast<std::size_t>(r.Height()) + 2, Span{1, 0});
        for (int y = r.Top; y < r.Bottom; ++y) {
            const double dy = (y + 0.5 - cy) / ry;
            if (dy * dy > 1)
                continue;
            const double half = rx * std::sqrt(1 - dy * dy);
            const int first = static_cast<int>(std::ceil(cx - half - 0.5));
            const int last = static_cast<int>(std::floor(cx + half - 0.5));
            spans[static_cast<std::size_t>(y - r.Top + 1)] = {first, last};
        }
        for (int y = r.Top; y < r.Bottom; ++y) {
            const Span s = spans[static_cast<std::size_t>(y - r.Top + 1)];
            if (s.First > s.Last)
                continue;
            const Span above = spans[static_cast<std::size_t>(y - r.Top)];
            const Span below = spans[static_cast<std::size_t>(y - r.Top + 2)];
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

bool operator==(const TMetafileRecord& a, const TMetafileRecord& b) {
    const bool samePicture =
        a.Bitmap == b.Bitmap ||
        (a.Bitmap && b.Bitmap && a.Bitmap->Width() == b.Bitmap->Width() &&
         a.Bitmap->Height() == b.Bitmap->Height() &&
         std::equal(a.Bitmap->Bytes(),
                    a.Bitmap->Bytes() + std::size_t(a.Bitmap->RowBytes()) * a.Bitmap->Height(),
                    b.Bitmap->Bytes()));
    return a.Kind == b.Kind && a.Rect == b.Rect && a.Pen == b.Pen && a.Brush == b.Brush &&
           a.Text == b.Text && samePicture;
}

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
