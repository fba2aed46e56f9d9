#pragma once
// The refined palette: the best palette this library makes for a true-colour picture, at
// some cost in time. The colours of the picture (all of them, or a sample of at most
// kRefineSamples pixels, gathered by colour and weighted by their counts) are cut into boxes,
// always the box of the largest squared error in two, across the direction in which its
// colours spread most (the main axis of their covariance) and where the two halves' errors add
// up to the least, until there is a box for every colour asked for. The boxes' means are the start;
// up to kRefinePasses rounds of nearest-colour averaging (Lloyd's iteration, as in k-means) then
// move each colour to the mean of the colours nearest to it, until the colours settle. It reaches
// the colour count asked for wherever the picture has that many colours.
//
// Use it as any palette of the library: build it, map the pixels through a lookup on it with
// the dither engine of your choice, delete it. Its colours lie closer together than the
// octree's where the picture needs them, so map it through TNearestColorLookup, whose finer
// keys keep about a decibel that TFastColorLookup would lose at 256 colours; then let each
// colour take the mean of the pixels it got (TPaletteMeans, palette_means.h):
//
//     host::gdi::HPALETTE palette = RefinedPalette(reader, 256);
//     TNearestColorLookup lookup(palette);
//     TFloydSteinbergDitherer ditherer(reader.Width(), lookup);
//     for (int y = 0; y < reader.Height(); ++y)
//         ditherer.MapRow(reader.ScanRow(y), indices + y * reader.Width());
//     host::gdi::DeleteObject(palette);
//
// Cost: one pass over the sampled pixels, the cuts (each sorts the colours of one box), then
// at most kRefinePasses passes over the sampled colours, each colour's nearest palette colour
// found by a pruned search (TPaletteSearch); bench/color_bench prints the time next to the
// octree's.

#include "gif/color/row_reader.h"
#include "host/core/gdi_objects.h"

namespace gifimage {

inline constexpr int kRefinePasses = 8;
inline constexpr int kRefineSamples = 1 << 17;

// A new palette, owned by the caller, of colorCount entries (brought into 1..256). Entries
// beyond the colours the picture has are black, as with QuantizedPalette.
host::gdi::HPALETTE RefinedPalette(TRowReader& reader, int colorCount);

} // namespace gifimage
