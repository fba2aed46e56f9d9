#pragma once
// The refined palette: the best palette this library makes for a true-colour picture, at
// some cost in time. The octree quantizer's palette is only the start; up to thirty rounds of
// nearest-colour averaging (Lloyd's iteration, as in k-means) over a sample of the pixels
// then move each colour to the mean of the sampled pixels nearest to it, until the colours
// settle. It keeps the hues that the octree's fixed boxes average away, and reaches the
// colour count asked for wherever the picture has that many colours.
//
// Use it as any palette of the library: build it, map the pixels through a lookup on it with
// the dither engine of your choice, delete it. Its colours lie closer together than the
// octree's where the picture needs them, so map it through TNearestColorLookup, whose finer
// keys keep about a decibel that TFastColorLookup would lose at 256 colours:
//
//     host::gdi::HPALETTE palette = RefinedPalette(reader, 256);
//     TNearestColorLookup lookup(palette);
//     TFloydSteinbergDitherer ditherer(reader.Width(), lookup);
//     for (int y = 0; y < reader.Height(); ++y)
//         ditherer.MapRow(reader.ScanRow(y), indices + y * reader.Width());
//     host::gdi::DeleteObject(palette);
//
// Cost: one octree pass over every pixel, then at most kRefinePasses passes over at most
// kRefineSamples sampled pixels, each pixel's nearest colour found by a pruned search
// (TPaletteSearch); bench/color_bench prints the time next to the octree's.

#include "gif/color/row_reader.h"
#include "host/core/gdi_objects.h"

namespace gifimage {

inline constexpr int kRefinePasses = 30;
inline constexpr int kRefineSamples = 1 << 17;

// A new palette, owned by the caller, of colorCount entries (brought into 1..256). Entries
// beyond the colours the picture has are black, as with QuantizedPalette.
host::gdi::HPALETTE RefinedPalette(TRowReader& reader, int colorCount);

} // namespace gifimage
