// Metafiles: the records their canvas makes, replayed at their size and scaled, over a canvas
// whose untouched pixels stay; and their file form.

#include <gtest/gtest.h>

#include <map>

#include "host/core/exceptions.h"
#include "host/core/stream.h"
#include "host/graphics/bitmap.h"
#include "host/graphics/metafile.h"
#include "tests/host/graphics/bitmap_colors.h"

namespace host {
namespace {

const TColor kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

// The canvas after the metafile is drawn into (0, 0, width, height) of a grey canvas, one
// letter a pixel: r, g, b, w, k (black), . for the untouched grey.
std::vector<std::string> Played(TMetafile& metafile, int width, int height) {
    TBitmap canvas;
    canvas.Canvas().Brush().SetColor(RGB(128, 128, 128));
    canvas.SetSize(width, height);
    canvas.Canvas().StretchDraw(Rect(0, 0, width, height), metafile);
    const std::map<TColor, char> letters = {{kRed, 'r'},    {kGreen, 'g'},
                                            {kBlue, 'b'},   {clWhite, 'w'},
                                            {clBlack, 'k'}, {RGB(128, 128, 128), '.'}};
    std::vector<std::string> rows(static_cast<std::size_t>(height));
    const auto colors = graphicstest::Colors(canvas);
    for (int i = 0; i < width * height; ++i) {
        const auto it = letters.find(colors[static_cast<std::size_t>(i)]);
        rows[static_cast<std::size_t>(i / width)] += it == letters.end() ? '?' : it->second;
    }
    return rows;
}

TEST(Metafile, ReplaysFillsLinesAndRectanglesAtItsSize) {
    TMetafile metafile;
    metafile.SetSize(8, 6);
    TMetafileCanvas canvas(metafile);
    canvas.FillRect(Rect(0, 0, 2, 2), kRed);
    canvas.Rectangle(Rect(3, 0, 8, 4), kGreen, clNone);
    canvas.Rectangle(Rect(4, 1, 7, 3), clNone, kBlue); // filled inside the outline
    canvas.Line(0, 5, 7, 5, clBlack);
    canvas.Line(0, 2, 2, 4, clWhite);
    EXPECT_EQ(Played(metafile, 8, 6),
              (std::vector<std::string>{"rr.ggggg", "rr.gbbbg", "w..gbbbg", ".w.ggggg", "..w.....",
                                        "kkkkkkkk"}));
}

TEST(Metafile, EllipsesAreFilledInsideTheirOutline) {
    TMetafile metafile;
    metafile.SetSize(7, 7);
    TMetafileCanvas(metafile).Ellipse(Rect(0, 0, 7, 7), kRed, kBlue);
    EXPECT_EQ(Played(metafile, 7, 7),
              (std::vector<std::string>{"..rrr..", ".rbbbr.", "rbbbbbr", "rbbbbbr", "rbbbbbr",
                                        ".rbbbr.", "..rrr.."}));
}

TEST(Metafile, ScalesToTheRectangleAndDrawsTextAndBitmaps) {
    TMetafile metafile;
    metafile.SetSize(2, 2);
    TMetafileCanvas canvas(metafile);
    canvas.FillRect(Rect(0, 0, 1, 1), kRed);
    TBitmap picture;
    picture.Canvas().Brush().SetColor(kBlue);
    picture.SetSize(1, 1);
    canvas.Draw(1, 1, picture);
    EXPECT_EQ(Played(metafile, 4, 4), (std::vector<std::string>{"rr..", "rr..", "..bb", "..bb"}));

    TMetafile text;
    text.SetSize(12, 10);
    TMetafileCanvas(text).TextOut(0, 0, "I|", clBlack);
    const auto rows = Played(text, 12, 10);
    // Both glyphs have dark pixels in the middle row, and nothing else is drawn.
    EXPECT_NE(rows[5].substr(0, 6).find('k'), std::string::npos);
    EXPECT_NE(rows[5].substr(6).find('k'), std::string::npos);
    for (const auto& row : rows)
        EXPECT_EQ(row.find_first_not_of(".k"), std::string::npos);
}

TEST(Metafile, SavesAndLoadsItsRecords) {
    TMetafile metafile;
    metafile.SetSize(30, 20);
    TMetafileCanvas canvas(metafile);
    canvas.Ellipse(Rect(1, 2, 20, 15), kRed, clNone);
    canvas.TextOut(3, 4, "Advent", kGreen);
    TBitmap picture;
    picture.SetSize(3, 2);
    canvas.StretchDraw(Rect(0, 0, 30, 20), picture);
    TMemoryStream stream;
    metafile.SaveToStream(stream);
    stream.SetPosition(0);
    TMetafile loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.Width(), 30);
    EXPECT_EQ(loaded.Height(), 20);
    EXPECT_EQ(loaded.Records(), metafile.Records());

    // Cut short anywhere, or with a wrong signature, it is refused and nothing changes.
    const auto bytes = stream.Bytes();
    for (std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{15}, bytes.size() - 1}) {
        TMemoryStream cut;
        cut.WriteBuffer(bytes.data(), static_cast<std::int64_t>(size));
        cut.SetPosition(0);
        EXPECT_THROW(loaded.LoadFromStream(cut), EInvalidGraphic) << size;
        EXPECT_EQ(loaded.Records().size(), 3u);
    }
}

// Records that reach far beyond the picture are clipped to where it is drawn, and drawn at once.
TEST(Metafile, FarAwayRecordsAreClipped) {
    TMetafile metafile;
    metafile.SetSize(4, 4);
    TMetafileCanvas canvas(metafile);
    const int far = 2'000'000'000;
    canvas.Ellipse(Rect(-far, -far, far, far), clNone, kRed);
    canvas.Line(-far, 0, far, 3, kBlue);
    canvas.Rectangle(Rect(-far, 2, far, far), kGreen, clNone);
    // The line crosses the picture at half its height, under the rectangle's top edge.
    EXPECT_EQ(Played(metafile, 4, 4), (std::vector<std::string>{"rrrr", "rrrr", "gggg", "rrrr"}));
}

// Damaged files are refused or read, never anything worse.
TEST(Metafile, DamagedFilesAreRefusedCleanly) {
    TMetafile metafile;
    metafile.SetSize(8, 8);
    TMetafileCanvas canvas(metafile);
    canvas.TextOut(0, 0, "ab", kRed);
    TBitmap picture;
    picture.SetSize(2, 2);
    canvas.Draw(1, 1, picture);
    canvas.Ellipse(Rect(0, 0, 8, 8), kRed, kBlue);
    TMemoryStream saved;
    metafile.SaveToStream(saved);
    std::uint32_t seed = 7;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> bytes = saved.Bytes();
        for (int flips = 0; flips < 3; ++flips) {
            seed = seed * 1664525u + 1013904223u;
            bytes[seed % bytes.size()] = static_cast<std::uint8_t>(seed >> 24);
        }
        TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        TMetafile loaded;
        try {
            loaded.LoadFromStream(stream);
        } catch (const EInvalidGraphic&) {
            continue;
        }
        Played(loaded, 8, 8);
    }
}

} // namespace
} // namespace host
