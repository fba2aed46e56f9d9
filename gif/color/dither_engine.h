#pragma once
// TDitherEngine: turns the pixels of true-colour rows into palette indices through a colour
// lookup. Every engine walks the picture in serpentine order, the first row left to right, the
// next right to left, and so on; the diffusing engines derived from this one spread each
// pixel's colour error over the neighbours not yet visited, and the serpentine walk keeps that
// error from piling up along one edge. The base engine takes the nearest colour and diffuses
// nothing.
//
// The caller's walk, for each row from the top: while 0 <= Column() < RowWidth(), read the
// source pixel at Column(), pass it to MapPixel and store the index at Column(); then EndRow().
// MapPixel moves Column() itself. MapRow does exactly that for a whole row. A pixel that is
// left out is passed with SkipPixel.

#include <cstdint>
#include <string>

#include "gif/color/color_lookup.h"
#include "gif/color/fast_color_lookup.h"
#include "gif/color/nearest_color_lookup.h"
#include "host/core/object.h"

namespace gifimage {

class TDitherEngine : public host::TObject {
public:
    // The lookup stays the caller's and must outlive the engine. A negative width counts as 0.
    TDitherEngine(int rowWidth, TColorLookup& lookup);
    std::string ClassName() const override { return "TDitherEngine"; }

    int Direction() const { return Direction_; }
    int Column() const { return Column_; }
    int RowWidth() const { return RowWidth_; }
    TColorLookup& Matcher() const { return Matcher_; }

    // The index for the pixel at Column(); the out-values receive the chosen palette colour.
    // Moves Column() by Direction().
    virtual std::uint8_t MapPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                  std::uint8_t& outRed, std::uint8_t& outGreen,
                                  std::uint8_t& outBlue);
    // Turns the walk around for the next row.
    virtual void EndRow();

    // Moves Column() on by Direction().
    void StepColumn() { Column_ += Direction_; }
    // Moves on past a pixel that is left out (a transparent one) without mapping it: it takes
    // no error and passes none on, and the errors of the other pixels stay under their columns.
    virtual void SkipPixel() { StepColumn(); }

    // The whole walk over one row: bgrRow holds RowWidth() pixels of blue, green, red;
    // indexRow receives RowWidth() indices. Ends the row. Each engine walks with its own
    // MapPixel called directly, which saves a virtual call per pixel.
    virtual void MapRow(const std::uint8_t* bgrRow, std::uint8_t* indexRow);

protected:
    template <class Engine>
    static void WalkRow(Engine& engine, const std::uint8_t* bgrRow, std::uint8_t* indexRow) {
        std::uint8_t red, green, blue;
        while (engine.InRow()) {
            const int x = engine.Column();
            const std::uint8_t* pixel = bgrRow + 3 * x;
            indexRow[x] = engine.Engine::MapPixel(pixel[2], pixel[1], pixel[0], red, green, blue);
        }
        engine.Engine::EndRow();
    }

    // Calls walk with the lookup as its own class when it is one of the palette lookups, whose
    // MatchColor is then called directly: that saves a virtual call per pixel.
    template <class Walk> static void WithKnownLookup(TColorLookup& lookup, Walk&& walk) {
        if (auto* fast = dynamic_cast<TFastColorLookup*>(&lookup))
            walk(*fast);
        else if (auto* nearest = dynamic_cast<TNearestColorLookup*>(&lookup))
            walk(*nearest);
        else
            walk(lookup);
    }

    // Diffusing engines keep errors only for columns inside the row; a pixel mapped outside
    // it (a caller that walks too far) gets the nearest colour and diffuses nothing.
    bool InRow() const { return Column_ >= 0 && Column_ < RowWidth_; }
    static std::uint8_t ClampChannel(int value) {
        return static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
    }

private:
    template <class Lookup>
    void MapRestOfRow(Lookup& lookup, const std::uint8_t* bgrRow, std::uint8_t* indexRow);

    int Direction_ = 1;
    int Column_ = 0;
    TColorLookup& Matcher_;
    int RowWidth_;
};

} // namespace gifimage
