// The colour-table pass: every colour table sorted by use. The most used colours get the smallest
// indices, and the colours nothing uses are dropped from the end, which can halve a table's size.

#include <algorithm>

#include "gif/model/document.h"
#include "gif/model/frame.h"
#include "gif/model/optimizing/optimizer_passes.h"
#include "gif/model/optimizing/shared_table.h"

namespace gifimage {

namespace {

// A damaged frame can hold indices beyond its table. A sort keeps their values, but a table
// that shrinks below them would change what they show, or leave them outside what the
// encoder accepts; such a table is left alone.
bool HoldsIndexBeyond(const TGIFFrame& frame, int entryCount) {
    const std::uint8_t* pixels = frame.Pixels();
    return std::any_of(pixels, pixels + frame.PixelBytes(),
                       [&](std::uint8_t p) { return p >= entryCount; });
}

bool GlobalTableIsSortable(const TGIFDocument& image) {
    const TGIFColorMap& global = image.GlobalColorMap();
    for (int i = 0; i < image.Frames().ItemCount(); ++i) {
        const TGIFFrame& frame = *image.Frames().FrameAt(i);
        if (&frame.EffectiveColorMap() == &global && HoldsIndexBeyond(frame, global.EntryCount()))
            return false;
    }
    return true;
}

} // namespace

void SortColorTables(TOptimizerRun& run) {
    TGIFDocument& image = run.Image();
    // Before the global table drops the colours its own frames do not use.
    if (run.Has(OptimizeGlobalTable))
        for (int i = 0; i < run.FrameCount(); ++i)
            MoveToGlobalTable(*image.Frames().FrameAt(i));
    if (image.GlobalColorMap().EntryCount() > 0 && GlobalTableIsSortable(image))
        image.GlobalColorMap().SortByUsage();
    for (int i = 0; i < run.FrameCount(); ++i) {
        run.Step();
        TGIFFrame& frame = *image.Frames().FrameAt(i);
        TGIFLocalColorMap& table = frame.LocalColorMap();
        if (table.EntryCount() > 0 && !HoldsIndexBeyond(frame, table.EntryCount())) {
            table.SortByUsage();
            run.Report();
        }
    }
}

} // namespace gifimage
